#include "platform/recent_file_list.h"

#include <QFileInfo>

#include "platform/profile_file.h"
#include "platform/settings_keys.h"

namespace ledgerly {

RecentFileList::RecentFileList(int size, QString section)
    : size_(size), section_(std::move(section)) {}

void RecentFileList::load(const ProfileFile& profile) {
    entries_.clear();
    asRead_.clear();
    for (int i = 0; i < size_; ++i) {
        QString path = profile.readPath(section_, settings::recentFileKey(i));
        asRead_.append(path);
        if (!path.isEmpty() && !entries_.contains(path)) {
            entries_.append(path);
        }
    }
}

void RecentFileList::save(ProfileFile& profile) {
    for (int i = 0; i < size_; ++i) {
        QString now = i < entries_.size() ? entries_[i] : QString();
        QString before = i < asRead_.size() ? asRead_[i] : QString();
        if (now != before ||
            (!now.isEmpty() && !profile.hasKey(section_, settings::recentFileKey(i)))) {
            if (!now.isEmpty() || profile.hasKey(section_, settings::recentFileKey(i))) {
                profile.writeString(section_, settings::recentFileKey(i), now);
            }
        }
    }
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
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}

}  // namespace ledgerly
