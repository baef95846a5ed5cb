/*
 * Holds the single program-wide TextDefaults, created on first use.
 */
#include "text/text_defaults.h"

namespace ledgerly {

TextDefaults& TextDefaults::current() {
    static TextDefaults defaults;
    return defaults;
}

}  // namespace ledgerly
