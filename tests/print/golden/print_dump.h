#pragma once
// The text form of recorded printout pages that the golden files under tests/data/print hold:
// one line per drawing call, in order, every number in device units, so a change to a page
// reads as a diff of the calls it changed.
#include <QString>

#include "platform/print/page_sink.h"

namespace ledgerly::golden {

QString dumpPage(const RecordingDeviceContext& page);
// Every page of a job, each after a line naming its number and size.
QString dumpPages(const RecordingPageSink& sink);

}  // namespace ledgerly::golden
