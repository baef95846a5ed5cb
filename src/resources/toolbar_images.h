#pragma once
// The toolbar's images, drawn in code on a 16 x 16 grid with a black pen one unit wide to start
// with; the command table names one per button.
class QPainter;

namespace ledgerly::images {

void newDocument(QPainter& p);
void openDocument(QPainter& p);
void saveDocument(QPainter& p);
void preferences(QPainter& p);
void setFont(QPainter& p);
void dialSettings(QPainter& p);
void merge(QPainter& p);
void compactDirectory(QPainter& p);
void expandDirectory(QPainter& p);
void labels(QPainter& p);
void envelopes(QPainter& p);
void rolodex(QPainter& p);
void about(QPainter& p);
void contextHelp(QPainter& p);

}  // namespace ledgerly::images
