// The query panel's engine calls: JSONPath runs on a document handle, the aids for that
// document (quick filters, builder fields), the builder's queries and the syntax references.

import { callBridge } from "./host";

export interface QuickFilter {
  label: string;
  value: string;
  tip: string;
}

export interface QueryAids {
  jq: QuickFilter[];
  jsonpath: QuickFilter[];
  fields: string[];
}

export interface SyntaxReference {
  title: string;
  sections: {
    title: string;
    rows: { code: string; description: string }[];
    warning: { text: string; style: "plain" | "code" | "bold" }[];
  }[];
  manualLabel: string;
}

export interface SyntaxReferences {
  jq: SyntaxReference;
  jsonpath: SyntaxReference;
}
export type ReferenceName = keyof SyntaxReferences;

export const BUILDER_OPERATORS = ["exists", "equals", "greater_than", "contains"] as const;
export type BuilderOperator = (typeof BUILDER_OPERATORS)[number];

// The matches with two-space indentation, or null when the evaluator gives no list.
// Rejects with the evaluator's message.
export function runJsonPath(handle: number, query: string): Promise<string | null> {
  return callBridge("query.jsonpath", { handle, query });
}

// `handle` null stands for a blank or invalid text.
export function queryAids(handle: number | null): Promise<QueryAids> {
  return callBridge("query.aids", { handle });
}

export function buildQuery(field: string, operator: BuilderOperator, value: string): Promise<string | null> {
  return callBridge("query.build", { field, operator, value });
}

// The system's browser shows the reference's manual; the host knows its address.
export function openManual(name: ReferenceName): Promise<null> {
  return callBridge("query.open_manual", { name });
}

let references: Promise<SyntaxReferences> | null = null;
export function syntaxReferences(): Promise<SyntaxReferences> {
  references ??= callBridge("query.syntax_references", {});
  return references;
}
