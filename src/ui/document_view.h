// The licence and readme views: a document file streamed into a rich-text
// view, as Rich Text Format when its extension says so, else as plain text.
#pragma once

#include "base/path_text.h"
#include "base/text.h"
#include "base/text_rules.h"
#include "platform/gadgets.h"

// True for a file loaded as Rich Text Format: its extension is "rtf" in any
// mix of cases.
inline bool IsRichTextFile(const Text& path) { return EqualIgnoringAsciiCase(ExtensionOf(path), "rtf"); }

// Replaces the view's content with the file's; a file that cannot be opened
// leaves the view as it was.
void LoadDocument(platform::Window* window, int view, const Text& path);
