// The printing commands of the glossary window.
#include "glossary/glossary_view.h"

namespace ledgerly {

void CGlossary::printGlossary() {}

void CGlossary::printDisketteLabels() {}

void CGlossary::print(bool preview) {
    (void)preview;
}

void CGlossary::printAgain() {}

}  // namespace ledgerly
