#include "host/platform/gtk/web_view.h"

#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include <gio/gunixfdlist.h>

#include "host/bridge/bridge_reply.h"
#include "host/platform/gtk/asset_scheme.h"

namespace vellumtide::host::gtk {
namespace {

constexpr const char* kBridgeHandler = "vellumtide";

// Installed before any page script runs, in the top frame only: the page's end of host
// messages, and the one function through which the interface calls the host. Payloads
// arrive as JSON text and are parsed here; nothing the host sends becomes script source.
// Each call carries the token, which only this script knows: a frame inside the page can
// reach the message handler, but not the token, so the host answers only the top page.
constexpr const char* kDispatcherScript = R"JS((() => {
  const handlers = new Map();
  const post = window.webkit.messageHandlers.vellumtide;
  const token = "@TOKEN@";
  Object.defineProperty(window, "__vellumtideHost", {
    value: Object.freeze({
      call: (envelope, body) =>
        post.postMessage(body === undefined ? { token, envelope } : { token, envelope, body }).then((text) => JSON.parse(text)),
      on(name, handler) {
        if (!handlers.has(name)) handlers.set(name, new Set());
        handlers.get(name).add(handler);
        return () => handlers.get(name)?.delete(handler);
      },
      dispatch(name, payloadText) {
        let payload;
        try { payload = JSON.parse(payloadText); } catch { return; }
        for (const handler of [...(handlers.get(name) ?? [])]) {
          try { handler(payload); } catch (error) { console.error(error); }
        }
      },
    }),
  });
})();)JS";

struct view_state {
  web_view_options options;
  std::string token;
  WebKitWebView* view = nullptr;
};

std::string random_token() {
  std::random_device source;  // the system's random source
  std::string token;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", source());
    token += part;
  }
  return token;
}

std::string dispatcher_script(const std::string& token) {
  std::string script = kDispatcherScript;
  script.replace(script.find("@TOKEN@"), 7, token);
  return script;
}

std::string string_property(JSCValue* object, const char* name) {
  JSCValue* v = jsc_value_object_get_property(object, name);
  std::string out;
  if (jsc_value_is_string(v)) {
    gchar* text = jsc_value_to_string(v);
    out = text;
    g_free(text);
  }
  g_object_unref(v);
  return out;
}

gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto* state = static_cast<view_state*>(data);
  if (!jsc_value_is_object(message) || string_property(message, "token") != state->token ||
      !is_own_page(webkit_web_view_get_uri(state->view))) {
    webkit_script_message_reply_return_error_message(reply, "The host answers only the program's own page.");
    return TRUE;
  }
  std::string envelope = string_property(message, "envelope");
  std::string body = string_property(message, "body");
  JSCContext* context = jsc_value_get_context(message);
  g_object_ref(context);
  webkit_script_message_reply_ref(reply);
  state->options.router->handle_envelope(envelope, std::move(body), [context, reply](std::string answer) {
    // The answer crosses as its JSON text and the page parses it: a value handed over as an
    // object would lose its members' order on the way between the processes. The page's
    // engine may fail to hold a very large answer; the call then fails as too large.
    JSCValue* value = jsc_value_new_string(context, answer.c_str());
    if (value == nullptr || jsc_context_get_exception(context) != nullptr) {
      jsc_context_clear_exception(context);
      if (value != nullptr) g_object_unref(value);
      const auto too_large = bridge_reply::failure(failure_kind::too_large, kAnswerTooLargeMessage);
      value = jsc_value_new_string(context, envelope_text({}, too_large).c_str());
    }
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  });
  return TRUE;
}

const char* request_uri(WebKitPolicyDecision* decision) {
  auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  return webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    if (is_own_page(request_uri(decision))) {
      webkit_policy_decision_use(decision);
    } else {
      webkit_policy_decision_ignore(decision);
    }
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // No second window ever opens, and nothing opens in the browser this way: only the
    // update dialog hands an address to the browser, through open_external_url.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  // A new document: whatever the old one subscribed to or held in the engine goes.
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<view_state*>(data)->options.router->page_changed();
}

// The page is the program, not a web page: the web view's own Back, Forward, Stop and
// Reload entries would throw away the document being edited, and its new-window and
// download entries lead nowhere in a one-window program.
gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
  GList* items = webkit_context_menu_get_items(menu);
  for (GList* at = items; at != nullptr;) {
    auto* item = static_cast<WebKitContextMenuItem*>(at->data);
    at = at->next;  // removing the item frees its list cell
    switch (webkit_context_menu_item_get_stock_action(item)) {
      case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK:
      case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD:
      case WEBKIT_CONTEXT_MENU_ACTION_STOP:
      case WEBKIT_CONTEXT_MENU_ACTION_RELOAD:
      case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW:
      case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK:
      case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW:
      case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK:
      case WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW:
      case WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW:
      case WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW:
      case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK:
      case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK:
        webkit_context_menu_remove(menu, item);
        break;
      default:
        break;
    }
  }
  return webkit_context_menu_get_n_items(menu) == 0;  // nothing left: show no menu at all
}

// A crashed (or killed) web process leaves the window showing its last frame. The
// workspaces' texts live on in the host: the interface is loaded again and takes them back.
void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer data) {
  static_cast<view_state*>(data)->options.router->page_crashed();
  webkit_web_view_reload(view);
}

// A page that stops answering for this long is ended, and so comes back as a crashed one does.
constexpr guint kUnresponsiveLimitSeconds = 20;

void on_responsiveness_changed(WebKitWebView* view, GParamSpec*, gpointer) {
  if (webkit_web_view_get_is_web_process_responsive(view)) return;
  g_timeout_add_seconds_full(G_PRIORITY_DEFAULT, kUnresponsiveLimitSeconds, +[](gpointer data) -> gboolean {
    auto* still = static_cast<WebKitWebView*>(data);
    if (!webkit_web_view_get_is_web_process_responsive(still)) webkit_web_view_terminate_web_process(still);
    return G_SOURCE_REMOVE;
  }, g_object_ref(view), g_object_unref);
}

WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<view_state*>(data)->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* state = static_cast<view_state*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, state->options.config->product_name.c_str());
  webkit_application_info_set_version(info, 0, 1, 8);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), state);
}

// The web process's extension takes whole texts from memory files the outbox hands it
// (bench/host/transport.mjs): beside the program in a build folder, under lib/vellumtide once
// installed; empty when it is in neither.
std::string extensions_folder() {
  gchar* program = g_file_read_link("/proc/self/exe", nullptr);
  if (program == nullptr) return {};
  gchar* dir = g_path_get_dirname(program);
  std::string found;
  for (gchar* candidate : {g_build_filename(dir, "web-extensions", nullptr),
                           g_build_filename(dir, "..", "lib", "vellumtide", "web-extensions", nullptr)}) {
    if (found.empty() && g_file_test(candidate, G_FILE_TEST_IS_DIR)) found = candidate;
    g_free(candidate);
  }
  g_free(dir);
  g_free(program);
  return found;
}

WebKitWebContext* create_context(const web_view_options& options) {
  // Persistent storage (and with it the interface's preferences) lives in the data folder
  // named by the application identifier.
  gchar* data_dir = g_build_filename(g_get_user_data_dir(), options.config->app_id.c_str(), nullptr);
  gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), options.config->app_id.c_str(), nullptr);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  g_free(data_dir);
  g_free(cache_dir);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  // The web process reads and writes nothing beyond what the page needs.
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  register_asset_scheme(context, *options.assets, options.router->outbox());
  std::string extensions = extensions_folder();
  if (!extensions.empty()) webkit_web_context_set_web_extensions_directory(context, extensions.c_str());
  return context;
}

}  // namespace

WebKitWebView* create_web_view(const web_view_options& options) {
  auto* state = new view_state{options, random_token()};  // lives as long as the process
  WebKitWebContext* context = create_context(options);
  if (options.automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), state);
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeHandler, nullptr);
  g_signal_connect(content, "script-message-with-reply-received::vellumtide", G_CALLBACK(on_bridge_message), state);
  WebKitUserScript* dispatcher =
      webkit_user_script_new(dispatcher_script(state->token).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, dispatcher);
  webkit_user_script_unref(dispatcher);

  // The page may use the clipboard without a permission prompt (nothing but the program's
  // own pages ever loads here): its copy buttons write through it. The web view reads only
  // text offered under a media type, so the workspace's Paste asks the host instead.
  WebKitSettings* settings = webkit_settings_new_with_settings(
      "enable-developer-extras", FALSE, "allow-file-access-from-file-urls", FALSE,
      "allow-universal-access-from-file-urls", FALSE, "javascript-can-open-windows-automatically", FALSE,
      "enable-back-forward-navigation-gestures", FALSE, "javascript-can-access-clipboard", TRUE,
      nullptr);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                            content, "settings", settings, "is-controlled-by-automation",
                                            options.automation ? TRUE : FALSE, "default-content-security-policy",
                                            kContentSecurityPolicy, nullptr));
  g_object_unref(settings);
  g_object_unref(content);
  g_object_unref(context);
  state->view = view;
  // A text's memory file reaches the web process before the answer naming it: both go out
  // from the window's thread in the order they were posted.
  if (!extensions_folder().empty()) options.router->outbox().hand_over_with([view](std::uint64_t token, int fd) {
    struct handed {
      WebKitWebView* view;
      std::string token;
      int fd;
    };
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          auto* h = static_cast<handed*>(data);
          GUnixFDList* fds = g_unix_fd_list_new_from_array(&h->fd, 1);  // takes the descriptor
          h->fd = -1;
          webkit_web_view_send_message_to_page(
              h->view, webkit_user_message_new_with_fd_list("vellumtide-text", g_variant_new_string(h->token.c_str()), fds),
              nullptr, nullptr, nullptr);
          g_object_unref(fds);
          return G_SOURCE_REMOVE;
        },
        new handed{view, std::to_string(token), fd},
        [](gpointer data) {
          auto* h = static_cast<handed*>(data);
          if (h->fd >= 0) close(h->fd);
          delete h;
        });
  });

  // Dropped files would make the view navigate to them; the window takes no drops.
  gtk_drag_dest_unset(GTK_WIDGET(view));
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), state);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), state);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), state);
  g_signal_connect(view, "notify::is-web-process-responsive", G_CALLBACK(on_responsiveness_changed), nullptr);
  g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);

  // The root address serves the start page, index.html, and reads as the viewer's "/".
  std::string start = std::string(kOrigin) + "/";
  webkit_web_view_load_uri(view, start.c_str());
  return view;
}

void send_host_message(WebKitWebView* view, const bridge_router& router, std::string_view name,
                       std::string_view payload_json) {
  if (!router.page_wants(name)) return;  // not queued: no subscriber, no message
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  g_variant_dict_insert(&args, "name", "s", std::string(name).c_str());
  g_variant_dict_insert(&args, "payload", "s", std::string(payload_json).c_str());
  webkit_web_view_call_async_javascript_function(
      view, "window.__vellumtideHost && window.__vellumtideHost.dispatch(name, payload);", -1,
      g_variant_dict_end(&args), nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace vellumtide::host::gtk
