#pragma once
// Dialog and control ids of the text windows' dialogs (the numbers of the resource script).
#include "platform/control_ids.h"

namespace ledgerly::text_ids {

// Page Setup (dialog 101): the header and footer texts and their time choices.
constexpr int PageSetupDialog = 101;
constexpr int Header = 1002;
constexpr int Footer = 1003;
constexpr int HeaderFileTime = 1004;
constexpr int HeaderSystemTime = 1005;
constexpr int FooterFileTime = 1006;
constexpr int FooterSystemTime = 1007;

// Set Tab Stops (dialog 1010).
constexpr int TabStopsDialog = 1010;
constexpr int TabStops = 1004;

}  // namespace ledgerly::text_ids
