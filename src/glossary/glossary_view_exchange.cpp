// The exchange commands of the glossary window: Merge, Export and Import.
#include "glossary/glossary_view.h"

namespace ledgerly {

void CGlossary::mergeFile() {}

void CGlossary::exportFile() {}

void CGlossary::importFile() {}

}  // namespace ledgerly
