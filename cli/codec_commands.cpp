// encode and decode: the encoder/decoder's nine schemes, text in and text out.

#include <iostream>
#include <string>

#include "cli/command.h"
#include "cli/input.h"
#include "engine/text/utf.h"
#include "engine/tools/codecs/codecs.h"

namespace vellumtide::cli {
namespace {

int run_codec(const arguments& args, bool encoding) {
  const std::string_view id = args.value("--scheme", "base64");
  const auto scheme = tools::codec_scheme_from_id(id);
  if (!scheme) {
    print_error("unknown scheme '" + std::string(id) + "'; one of " + tools::choice_ids(tools::codec_schemes()));
    return kExitUsage;
  }
  const auto text = read_input(args.operand());
  if (!text) return kExitUsage;
  // The text is taken exactly as read: a trailing line break is part of it.
  const auto converted = encoding ? tools::encode_text(*scheme, *text) : tools::decode_text(*scheme, *text);
  if (!converted) {
    std::cerr << converted.error().message << '\n';
    return kExitNotApplied;
  }
  // Lone surrogates (half an emoji, say) have no UTF-8 form; they print as U+FFFD.
  std::cout << text::wtf8_to_utf8(*converted);
  return kExitOk;
}

}  // namespace

int run_encode(const arguments& args) { return run_codec(args, true); }
int run_decode(const arguments& args) { return run_codec(args, false); }

}  // namespace vellumtide::cli
