#pragma once
// The program-wide defaults of text windows. Each new text view starts from them; the text
// commands update them. The settings
// file reads them at start and writes back what changed at exit.
#include "platform/font_desc.h"

namespace ledgerly {

struct TextDefaults {
    bool wordWrap = false;
    int tabStops = 32;     // dialog units: 4 are one average character
    FontDesc displayFont;  // screen pixels; height 0: the editor's own font
    FontDesc printerFont;  // printer dots; height 0: print with the display font

    static TextDefaults& current();
};

}  // namespace ledgerly
