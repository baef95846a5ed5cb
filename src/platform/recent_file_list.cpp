/*
 * Keeps the recent-file paths in memory, most recent first and without duplicates, and reads and
 * writes them through the settings helpers, which get both the current list and the list as last
 * read.
 */
#include "platform/recent_file_list.h"

#include <QFileInfo>

#include "platform/profile_file.h"
#include "platform/settings_access.h"

namespace ledgerly {

RecentFileList::RecentFileList(int size) : size_(size) {}

void RecentFileList::load(const ProfileFile& profile) {
    entries_.clear();
    // asRead_ keeps the list exactly as read, blanks and duplicates included, so save can compare
    // against what the file holds.
    asRead_ = settings::readRecentFiles(profile, size_);
    for (const QString& path : asRead_) {
        if (!path.isEmpty() && !entries_.contains(path)) {
            entries_.append(path);
        }
    }
}

void RecentFileList::save(ProfileFile& profile) {
    settings::writeRecentFiles(profile, size_, entries_, asRead_);
    // Later saves write only the changes made after this one.
    asRead_ = entries_;
}

void RecentFileList::add(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    QString full = QFileInfo(path).absoluteFilePath();
    entries_.removeAll(full);
    entries_.prepend(full);
    while (entries_.size() > size_) {
        entries_.removeLast();
    }
}

void RecentFileList::remove(int index) {
    if (index >= 0 && index < entries_.size()) {
        entries_.removeAt(index);
    }
}

QString RecentFileList::menuText(int index) const {
    QString path = entries_.value(index);
    path.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Entry 0 with path "a&b" reads "&1 a&&b"; an index out of range gives an empty path.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}

}  // namespace ledgerly
