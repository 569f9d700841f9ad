// A small GTK text editor for the native end-to-end scenarios: one GtkTextView in a window
// titled "Kopino test editor". Whenever its text changes it writes the whole text to OUTPUT
// (through a new file renamed over it, so a reader never sees half a text), so a scenario
// polls that file to see what was pasted. SIGUSR1 empties the text. Whether the window has the
// keyboard is written to OUTPUT.focus ("active" or "inactive") at each change: on Wayland, where
// no other client can ask, that is how a scenario sees the popup take the keyboard and give it
// back.
//   kopino_test_editor OUTPUT
#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

std::string output;

void WriteText(GtkTextBuffer* buffer) {
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
  const std::string temporary = output + ".new";
  GError* error = nullptr;
  if (!g_file_set_contents(temporary.c_str(), text, -1, &error) ||
      std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::fprintf(stderr, "kopino_test_editor: cannot write %s\n", output.c_str());
    if (error) g_error_free(error);
  }
  g_free(text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "usage: kopino_test_editor OUTPUT (on a display)\n");
    return 2;
  }
  output = argv[1];
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Kopino test editor");
  gtk_window_set_default_size(GTK_WINDOW(window), 500, 300);
  GtkWidget* view = gtk_text_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  g_signal_connect(buffer, "changed", G_CALLBACK(WriteText), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(window, "notify::is-active", G_CALLBACK(+[](GtkWindow* active, GParamSpec*) {
                     const std::string file = output + ".focus";
                     g_file_set_contents(file.c_str(),
                                         gtk_window_is_active(active) ? "active" : "inactive", -1,
                                         nullptr);
                   }),
                   nullptr);
  g_unix_signal_add(
      SIGUSR1,
      +[](gpointer data) -> gboolean {
        gtk_text_buffer_set_text(GTK_TEXT_BUFFER(data), "", 0);
        WriteText(GTK_TEXT_BUFFER(data));  // also when it was empty already: the scenario waits
        return G_SOURCE_CONTINUE;
      },
      buffer);
  g_unix_signal_add(
      SIGTERM,
      +[](gpointer) -> gboolean {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      nullptr);
  gtk_widget_show_all(window);
  WriteText(buffer);  // the file exists once the editor is up
  gtk_main();
  return 0;
}
