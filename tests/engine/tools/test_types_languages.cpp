// Every language's full output for one sample that meets each member rule: scalars, a null,
// an array, nested records, a list of records, a fractional number and an empty record.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/tools/types/generate_types.h"

namespace vellumtide::tools {
namespace {

constexpr std::string_view kSample =
    R"({"id":1,"name":"x","tags":["a"],"meta":null,"user":{"address":{"city":"x"}},"items":[{"id":2}],"userId":2.5,"e":{}})";

struct language_case {
  const char* language;
  const char* expected;
};

const language_case kCases[] = {
    {"typescript", R"out(export interface RootUserAddress {
  city: string;
}

export interface RootUser {
  address: RootUserAddress;
}

export interface RootItems {
  id: number;
}

export interface RootE {
}

export interface Root {
  id: number;
  name: string;
  tags: string[];
  meta?: null;
  user: RootUser;
  items: RootItems[];
  userId: number;
  e: RootE;
})out"},
    {"php", R"out(<?php

class Address
{
    public string $city;
}

class User
{
    public Address $address;
}

class Items
{
    public int $id;
}

class E
{
}

class Root
{
    public int $id;
    public string $name;
    public array $tags;
    public ?mixed $meta;
    public User $user;
    public array $items;
    public float $userId;
    public E $e;
}
)out"},
    {"python", R"out(from dataclasses import dataclass
from typing import List, Optional

@dataclass
class Address:
    city: str

@dataclass
class User:
    address: Address

@dataclass
class Items:
    id: int

@dataclass
class E:
    pass

@dataclass
class Root:
    id: int
    name: str
    tags: List[str]
    meta: Optional[Optional[Any]]
    user: User
    items: List[Items]
    userId: float
    e: E
)out"},
    {"go", R"out(package main

type Address struct {
	City string `json:"city"`
}

type User struct {
	Address Address `json:"address"`
}

type Items struct {
	Id int `json:"id"`
}

type E struct {
}

type Root struct {
	Id int `json:"id"`
	Name string `json:"name"`
	Tags []string `json:"tags"`
	Meta interface{} `json:"meta"`
	User User `json:"user"`
	Items []Items `json:"items"`
	UserId float64 `json:"userId"`
	E E `json:"e"`
}
)out"},
    {"java", R"out(public class Address {
    private String city;
}

public class User {
    private Address address;
}

public class Items {
    private Integer id;
}

public class E {
}

public class Root {
    private Integer id;
    private String name;
    private List<String> tags;
    private Object meta;
    private User user;
    private List<Items> items;
    private Double userId;
    private E e;
}
)out"},
    {"csharp", R"out(using System.Collections.Generic;

public class Address
{
    public string City { get; set; }
}

public class User
{
    public Address Address { get; set; }
}

public class Items
{
    public int Id { get; set; }
}

public class E
{
}

public class Root
{
    public int Id { get; set; }
    public string Name { get; set; }
    public List<string> Tags { get; set; }
    public object? Meta { get; set; }
    public User User { get; set; }
    public List<Items> Items { get; set; }
    public double UserId { get; set; }
    public E E { get; set; }
}
)out"},
    {"rust", R"out(use serde::{Serialize, Deserialize};

#[derive(Serialize, Deserialize)]
pub struct Address {
    pub city: String,
}

#[derive(Serialize, Deserialize)]
pub struct User {
    pub address: Address,
}

#[derive(Serialize, Deserialize)]
pub struct Items {
    pub id: i64,
}

#[derive(Serialize, Deserialize)]
pub struct E {
}

#[derive(Serialize, Deserialize)]
pub struct Root {
    pub id: i64,
    pub name: String,
    pub tags: Vec<String>,
    pub meta: Option<serde_json::Value>,
    pub user: User,
    pub items: Vec<Items>,
    pub user_id: f64,
    pub e: E,
}
)out"},
    {"kotlin", R"out(data class Address(
    val city: String
)

data class User(
    val address: Address
)

data class Items(
    val id: Int
)

data class E(
)

data class Root(
    val id: Int,
    val name: String,
    val tags: List<String>,
    val meta: Any?,
    val user: User,
    val items: List<Items>,
    val userId: Double,
    val e: E
)
)out"},
    {"swift", R"out(struct Root: Codable {
    let id: Int
    let name: String
    let tags: [String]
    let meta: Any?
    let user: User
    struct User: Codable {
        let address: Address
        struct Address: Codable {
            let city: String
        }
    }
    let items: [Items]
    struct Items: Codable {
        let id: Int
    }
    let userId: Double
    let e: E
    struct E: Codable {
    }
}
)out"},
};

TEST(TypesLanguages, EachLanguageWritesItsForms) {
  const auto doc = json::parse(kSample);
  ASSERT_TRUE(doc.ok());
  for (const language_case& c : kCases) {
    const auto out = generate_types(doc->root(), *type_language_from_id(c.language), "Root");
    ASSERT_TRUE(out.ok()) << c.language;
    EXPECT_EQ(*out, c.expected) << c.language;
  }
}

}  // namespace
}  // namespace vellumtide::tools
