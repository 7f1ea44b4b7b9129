// XML export. A value converts under a tag: null as <tag />, scalars as <tag>text</tag>, an
// array as its elements under the same tag, an object as <tag>, its members (each under its
// name), </tag>. An object indents its members' results by its own indent: a one-line result
// fully, a longer one on every line but the first. Written line by line with an explicit
// stack, so any depth works; the indentation this produces grows fast with depth, and the
// output bound stops it.

#include <vector>

#include "engine/workspace/convert/export_writers.h"

namespace vellumtide::workspace::convert {
namespace {

void put_escaped(std::string_view s, bool quotes_too, std::string& line) {
  for (const char c : s) {
    switch (c) {
      case '&': line += "&amp;"; break;
      case '<': line += "&lt;"; break;
      case '>': line += "&gt;"; break;
      case '"': quotes_too ? void(line += "&quot;") : line.push_back(c); break;
      case '\'': quotes_too ? void(line += "&apos;") : line.push_back(c); break;
      default: line.push_back(c);
    }
  }
}

// Whether a value's conversion spans more than one line: objects always do; an array's lines
// are its elements' lines, and an empty array is one empty line.
// `before` + tag + `after`, built in place (the line buffer is reused for every line).
void tag_text(std::string& line, char before, std::string_view tag, std::string_view after) {
  line.clear();
  line.push_back('<');
  if (before) line.push_back(before);
  line.append(tag.data(), tag.size());
  line.append(after.data(), after.size());
}

bool spans_lines(const json::value* v) {
  while (v->is_array()) {
    if (v->size() != 1) return v->size() > 1;
    v = &v->items()[0];
  }
  return v->is_object();
}

class xml_lines {
 public:
  explicit xml_lines(bounded_text& out) : out_(out) {}

  // Converts `v` under `tag` with `indent`, then everything it opens.
  void convert_all(const json::value& v, std::string_view tag, std::size_t indent) {
    convert(v, tag, indent);
    while (!open_.empty()) step();
  }

  void line(std::string_view text) {
    std::size_t prefix = base_prefix_;
    for (std::size_t i = pending_from_; i < open_.size(); ++i) {
      if (open_[i].is_object && !open_[i].member_spans_lines) prefix += open_[i].indent;
    }
    if (!first_line_) out_.put('\n');
    first_line_ = false;
    out_.spaces(prefix);
    out_.put(text);
    // Every open member result has now begun.
    for (std::size_t i = pending_from_; i < open_.size(); ++i) {
      if (open_[i].is_object) base_prefix_ += open_[i].indent;
    }
    pending_from_ = open_.size();
  }

 private:
  struct open_value {
    const json::value* v;
    std::string_view tag;
    std::size_t indent;
    std::size_t next = 0;
    bool is_object;
    bool member_spans_lines = false;
  };

  void convert(const json::value& v, std::string_view tag, std::size_t indent) {
    if (v.is_null()) {
      tag_text(scratch_, 0, tag, " />");
      return line(scratch_);
    }
    if (v.is_array()) {
      if (v.size() == 0) return line("");
      open_.push_back({&v, tag, indent, 0, false});
      return;
    }
    if (v.is_object()) {
      tag_text(scratch_, 0, tag, ">");
      line(scratch_);
      if (v.size() == 0) {
        line("");
        tag_text(scratch_, '/', tag, ">");
        return line(scratch_);
      }
      open_.push_back({&v, tag, indent, 0, true});
      return;
    }
    tag_text(scratch_, 0, tag, ">");
    if (v.is_string()) {
      put_escaped(v.as_string(), true, scratch_);
    } else {
      bounded_text text;
      put_scalar_text(v, text);
      scratch_ += text.text();
    }
    scratch_.append("</", 2);
    scratch_.append(tag.data(), tag.size());
    scratch_.push_back('>');
    line(scratch_);
  }

  void step() {
    open_value& top = open_.back();
    if (top.next == top.v->size()) {
      const open_value done = top;
      pop();
      if (done.is_object) {
        tag_text(scratch_, '/', done.tag, ">");
        line(scratch_);
      }
      return;
    }
    const std::size_t i = top.next++;
    if (!top.is_object) return convert(top.v->items()[i], top.tag, top.indent);
    const json::member& m = top.v->members()[i];
    // A new member result begins: its first line is pending again.
    const std::size_t self = open_.size() - 1;
    if (pending_from_ > self) {
      base_prefix_ -= top.indent;
      pending_from_ = self;
    }
    top.member_spans_lines = spans_lines(&m.value());
    convert(m.value(), m.name(), top.indent + 2);
  }

  void pop() {
    const std::size_t self = open_.size() - 1;
    if (pending_from_ > self) {
      if (open_[self].is_object) base_prefix_ -= open_[self].indent;
      pending_from_ = self;
    }
    open_.pop_back();
  }

  bounded_text& out_;
  std::vector<open_value> open_;
  std::size_t base_prefix_ = 0;  // indents of open objects whose member result has begun
  std::size_t pending_from_ = 0; // open values from here on have not begun a line yet
  bool first_line_ = true;
  std::string scratch_;
};

}  // namespace

void write_xml_export(const export_input& in, bounded_text& out) {
  out.put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  if (!in.value) {
    out.put("<root>");
    // Escaped a stretch at a time: the text may be huge.
    constexpr std::size_t kStretch = std::size_t{64} << 10;
    std::string stretch;
    for (std::size_t at = 0; at < in.text.size(); at += kStretch) {
      stretch.clear();
      put_escaped(in.text.substr(at, kStretch), false, stretch);
      out.put(stretch);
    }
    out.put("</root>");
    return;
  }
  xml_lines lines(out);
  const json::value& v = *in.value;
  if (v.is_array()) {
    lines.line("<root>");
    if (v.size() == 0) {
      lines.line("");
    } else {
      for (const json::value& item : v.items()) lines.convert_all(item, "item", 2);
    }
    lines.line("</root>");
  } else if (v.is_null()) {
    lines.line("<root>");
    lines.line("<root />");
    lines.line("</root>");
  } else {
    lines.convert_all(v, "root", 2);
  }
}

}  // namespace vellumtide::workspace::convert
