#pragma once
// Serves the stored interface on the program's own URI scheme.

#include <webkit2/webkit2.h>

#include "host/assets/asset_table.h"
#include "host/bridge/text_outbox.h"

namespace vellumtide::host::gtk {

inline constexpr const char* kScheme = "vellumtide";
inline constexpr const char* kOrigin = "vellumtide://localhost";

// The page may reach nothing outside the program: scripts, styles, fonts and connections come
// from its own scheme, and workers only from the interface's own worker files (a text handed
// to the page is never one). Inline styles are the editor's and React's own; WebAssembly runs
// the jq worker; data: and blob: carry the logo and exports. Every response of the scheme
// carries it, so a worker is held to it as the page is.
inline constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
    "font-src 'self' data:; img-src 'self' data: blob:; "
    "worker-src vellumtide://localhost/assets/editor.worker.js vellumtide://localhost/assets/json.worker.js "
    "vellumtide://localhost/assets/jq.worker.js vellumtide://localhost/assets/graph-layout.worker.js; "
    "child-src 'none'; connect-src 'self' data: blob:; media-src 'self' data: blob:; manifest-src 'self'; "
    "frame-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'";

// The table and the outbox must outlive the context. Texts waiting in the outbox are
// served once at their paths.
void register_asset_scheme(WebKitWebContext* context, const asset_table& assets, text_outbox& outbox);

// True for addresses of the program's own pages.
bool is_own_page(const char* uri);

}  // namespace vellumtide::host::gtk
