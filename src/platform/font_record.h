#pragma once
// The part of a font description the settings file and the documents keep.
#include <QString>

namespace ledgerly {

struct FontRecord {
    int height = 0;  // 0: no font is stored
    int weight = 0;
    int italic = 0;
    int underline = 0;
    int pitchAndFamily = 0;
    QString faceName = QStringLiteral("System");  // at most 31 bytes of UTF-8

    bool operator==(const FontRecord&) const = default;
};

}  // namespace ledgerly
