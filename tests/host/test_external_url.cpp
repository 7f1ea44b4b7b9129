/*
 * Checks which external addresses are allowed for the product domain example.org, one table row
 * per address.
 */
#include <gtest/gtest.h>

#include "host/commands/external_url.h"

using vellumtide::host::is_allowed_external_url;

TEST(ExternalUrl, OnlyTheProductsOwnHttpsPrefixesAreAllowed) {
  struct case_row {
    const char* url;
    bool allowed;
  };
  // The refused rows vary an accepted address in its scheme, letter case, port, user name, host
  // ending or subdomain, so a looser comparison shows up as the row that fails.
  const case_row cases[] = {
      {"https://example.org/", true},
      {"https://www.example.org/about", true},
      {"https://app.example.org/#/diff", true},
      {"https://downloads.example.org/releases/0.1.9/setup.exe", true},
      {"https://example.org", false},  // the bare address without its final "/"
      {"http://example.org/", false},
      {"HTTPS://example.org/", false},
      {"https://Example.org/", false},
      {"https://example.org:443/", false},
      {"https://user@example.org/", false},
      {"https://example.org.evil.test/", false},
      {"https://evil.test/https://example.org/", false},
      {"https://docs.example.org/", false},
      {"", false},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(is_allowed_external_url(row.url, "example.org"), row.allowed) << row.url;
  }
}
