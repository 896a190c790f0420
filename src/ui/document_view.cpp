/*
 * Streams a document file into a rich-text view, choosing its format by extension.
 */
#include "ui/document_view.h"

void LoadDocument(platform::Window* window, int view, const Text& path) {
  platform::LoadRichTextFile(window, view, path, IsRichTextFile(path));
}
