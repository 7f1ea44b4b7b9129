// Every language's full output for one sample that meets each member rule (scalars, a null,
// an array, nested records, a list of records, a fractional number and an empty record), and
// for one whose keys are not identifiers or are reserved words.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/json/parse.h"
#include "engine/tools/types/generate_types.h"

namespace vellumtide::tools {
namespace {

// Generates types from two JSON samples in nine languages and compares each output in full. Each
// sample has its own table of language ids and expected texts, and one helper parses the sample
// once and runs it through that table. The first sample covers the kinds of value, the second the
// ways a key becomes a member name. A change to how a language writes its members can therefore
// show up in both tables, whose texts then have to be edited together.
constexpr std::string_view kSample =
    R"({"id":1,"name":"x","tags":["a"],"meta":null,"user":{"address":{"city":"x"}},"items":[{"id":2}],"userId":2.5,"e":{}})";

// One language's whole output for the sample that its table belongs to.
struct language_case {
  // Has to be an id that type_language_from_id knows, because the helper dereferences the lookup's
  // result directly.
  const char* language;
  // Raw text, so tabs, line breaks and the end count as typed. The Go entries indent with real
  // tabs, and the TypeScript entries close right after the last brace because that output has no
  // final line break.
  const char* expected;
};

// A record is declared after the records it holds, in member order: user leads to Address and then
// User, items to Items, e to E, and Root comes last. Swift instead starts with Root and puts each
// declaration right under the member that uses it. TypeScript alone puts the parents' names in
// front, giving RootUserAddress where others have Address. The value 2.5 makes userId a floating
// type while 1 makes id an integer, except in TypeScript, where both are number.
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
    public mixed $meta;
    public User $user;
    public array $items;
    public float $userId;
    public E $e;
}
)out"},
    {"python", R"out(from dataclasses import dataclass
from typing import Any, List, Optional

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
    public object Meta { get; set; }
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
    #[serde(rename = "userId")]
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

class E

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

// The keys differ in what is awkward about them: a hyphen, a leading digit, a widely reserved
// word, a space, and a word that Rust reserves. userId is a plain identifier, yet Rust's snake
// case still changes it.
constexpr std::string_view kAwkwardKeys =
    R"({"first-name":"a","2fa":true,"class":"c","with space":1.5,"type":"t","userId":2})";

// Characters that cannot stand in a name drop out and the next letter is raised: first-name gives
// firstName, FirstName in Go and C#, and first_name in Rust. A leading digit gets an underscore,
// and Go writes X_2fa because an exported name has to start with a capital letter. class becomes
// class_ in Python and Java, takes backquotes in Kotlin and Swift, and becomes Class in C#, which
// differs from the keyword by case. Go's tags, Rust's renames and TypeScript's quotes keep the
// original key.
const language_case kAwkwardKeyCases[] = {
    {"typescript", R"out(export interface Root {
  "first-name": string;
  "2fa": boolean;
  class: string;
  "with space": number;
  type: string;
  userId: number;
})out"},
    {"php", R"out(<?php

class Root
{
    public string $firstName;
    public bool $_2fa;
    public string $class;
    public float $withSpace;
    public string $type;
    public int $userId;
}
)out"},
    {"python", R"out(from dataclasses import dataclass
from typing import Any

@dataclass
class Root:
    firstName: str
    _2fa: bool
    class_: str
    withSpace: float
    type: str
    userId: int
)out"},
    {"go", R"out(package main

type Root struct {
	FirstName string `json:"first-name"`
	X_2fa bool `json:"2fa"`
	Class string `json:"class"`
	WithSpace float64 `json:"with space"`
	Type string `json:"type"`
	UserId int `json:"userId"`
}
)out"},
    {"java", R"out(public class Root {
    private String firstName;
    private Boolean _2fa;
    private String class_;
    private Double withSpace;
    private String type;
    private Integer userId;
}
)out"},
    {"csharp", R"out(using System.Collections.Generic;

public class Root
{
    public string FirstName { get; set; }
    public bool _2fa { get; set; }
    public string Class { get; set; }
    public double WithSpace { get; set; }
    public string Type { get; set; }
    public int UserId { get; set; }
}
)out"},
    {"rust", R"out(use serde::{Serialize, Deserialize};

#[derive(Serialize, Deserialize)]
pub struct Root {
    #[serde(rename = "first-name")]
    pub first_name: String,
    #[serde(rename = "2fa")]
    pub _2fa: bool,
    pub class: String,
    #[serde(rename = "with space")]
    pub with_space: f64,
    pub r#type: String,
    #[serde(rename = "userId")]
    pub user_id: i64,
}
)out"},
    {"kotlin", R"out(data class Root(
    val firstName: String,
    val _2fa: Boolean,
    val `class`: String,
    val withSpace: Double,
    val type: String,
    val userId: Int
)
)out"},
    {"swift", R"out(struct Root: Codable {
    let firstName: String
    let _2fa: Bool
    let `class`: String
    let withSpace: Double
    let type: String
    let userId: Int
}
)out"},
};

// Returns void because the ASSERT macros need that. A failed ASSERT leaves only this helper and
// not the calling test, so a test should not rely on anything it does after the call.
void expect_each_language(std::string_view sample, std::span<const language_case> cases) {
  const auto doc = json::parse(sample);
  ASSERT_TRUE(doc.ok());
  for (const language_case& c : cases) {
    const auto out = generate_types(doc->root(), *type_language_from_id(c.language), "Root");
    // Stops before the result is read, since a failed one has no text to compare.
    ASSERT_TRUE(out.ok()) << c.language;
    // EXPECT lets the loop go on, so one run can show several languages that differ.
    EXPECT_EQ(*out, c.expected) << c.language;
  }
}

// The span takes its length from the array, so a language added to the table is picked up without
// a change here.
TEST(TypesLanguages, EachLanguageWritesItsForms) { expect_each_language(kSample, kCases); }

// This sample has no nested records, so it covers member names only. Record names made from such
// keys, like FirstName and _2fa, have their rows in the rule table of test_types.cpp.
TEST(TypesLanguages, KeysThatAreNotIdentifiersOrAreReservedBecomeValidNames) {
  expect_each_language(kAwkwardKeys, kAwkwardKeyCases);
}

}  // namespace
}  // namespace vellumtide::tools
