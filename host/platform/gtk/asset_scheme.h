#pragma once
// Serves the stored interface on the program's own URI scheme.

#include <webkit2/webkit2.h>

#include "host/assets/asset_table.h"
#include "host/bridge/text_outbox.h"

namespace vellumtide::host::gtk {

inline constexpr const char* kScheme = "vellumtide";
inline constexpr const char* kOrigin = "vellumtide://localhost";

// The table and the outbox must outlive the context. Texts waiting in the outbox are
// served once at their paths.
void register_asset_scheme(WebKitWebContext* context, const asset_table& assets, text_outbox& outbox);

// True for addresses of the program's own pages.
bool is_own_page(const char* uri);

}  // namespace vellumtide::host::gtk
