#include "host/platform/gtk/application.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "host/bridge/bridge_router.h"
#include "host/bridge/engine_service.h"
#include "host/commands/command_handler.h"
#include "host/commands/launch_file.h"
#include "host/journal/journal_store.h"
#include "host/menu/menu_model.h"
#include "host/platform/gtk/gtk_window_services.h"
#include "host/platform/gtk/menu_bar.h"
#include "host/platform/gtk/url_launcher.h"
#include "host/platform/gtk/web_view.h"
#include "host/update/update_task.h"

namespace vellumtide::host::gtk {
namespace {

// WebDriver starts the program with this flag; the web view then accepts its control.
constexpr const char* kAutomationFlag = "--automation";

int fail(const std::string& description) {
  std::fprintf(stderr, "error while running Vellumtide: %s\n", description.c_str());
  return 1;
}

void show_about(GtkWindow* parent, const host_config& config) {
  std::string text = about_text(config);
  GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_OK, "%s",
                                          text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), std::string(kAboutTitle).c_str());
  gtk_dialog_run(GTK_DIALOG(box));  // the next menu event waits until the box is dismissed
  gtk_widget_destroy(box);
}

}  // namespace

int run_application(const host_config& config, const asset_table& assets, std::vector<std::string> args) {
  bool automation = std::find(args.begin(), args.end(), kAutomationFlag) != args.end();
  if (!gtk_init_check(nullptr, nullptr)) return fail("cannot open the display");
  g_set_prgname(config.app_id.c_str());
  g_set_application_name(config.product_name.c_str());

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), config.product_name.c_str());
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);

  // Native services, then the command handler, then the window's content and its menu.
  gtk_window_services services(GTK_WINDOW(window));
  update::update_checker update_checker({config.update_sources, config.version, {}},
                                        [&services](std::function<void()> task) { services.post_to_main(std::move(task)); });
  auto fetch_update = [&update_checker](update_done done) { update_checker.start(std::move(done)); };
  command_handler commands(config, args, open_in_browser, fetch_update);
  // Unsaved texts are kept here; without the folder the program works on without them.
  auto journals = journal::journal_store::open(journal::journal_store::default_root());
  engine_service engine;
  if (journals) engine.workspaces().keep_journals(&*journals);
  else engine.workspaces().report_journal_problem(journals.error().message);
  bridge_router router(commands, engine, services);
  if (auto launch = find_launch_file(args)) router.read_ahead(*launch);
  WebKitWebView* view = create_web_view({&config, &assets, &router, automation});

  menu_actions actions{
      [&](std::string_view id) {
        if (id == kAboutId) return show_about(GTK_WINDOW(window), config);
        if (auto message = message_for(id)) send_host_message(view, router, message->name, message->payload_json);
      },
      [&] { gtk_widget_destroy(window); },
      view,
  };
  GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* menu_bar = build_menu_bar(actions);
  gtk_box_pack_start(GTK_BOX(layout), menu_bar, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(layout), GTK_WIDGET(view), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), layout);
  // The configured sizes are the content's: the menu bar comes on top of them, so the page
  // gets the whole 1280 × 800 (and never less than 960 × 640).
  gtk_widget_set_size_request(GTK_WIDGET(view), config.window.min_width, config.window.min_height);
  int menu_height = 0;
  gtk_widget_get_preferred_height(menu_bar, nullptr, &menu_height);
  gtk_window_set_default_size(GTK_WINDOW(window), config.window.width, config.window.height + menu_height);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  // The page (or a WebDriver session ending) closing the view closes the program.
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(GTK_WIDGET(view));

  gtk_main();
  return 0;
}

}  // namespace vellumtide::host::gtk
