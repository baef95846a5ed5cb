#pragma once
// The recent-file list: most recent first, at most `size` entries, kept in the settings file as
// "File1".."FileN" of its section. No widgets.
#include <QString>
#include <QStringList>

namespace ledgerly {

class ProfileFile;

class RecentFileList {
public:
    explicit RecentFileList(int size = 4);

    void load(const ProfileFile& profile);
    // Writes the entries that differ from what was read; empty entries are written only where the
    // file held one, so a run that opened nothing adds nothing to the file.
    void save(ProfileFile& profile);

    // Puts the path first (an entry already listed moves up; names compare as absolute paths).
    void add(const QString& path);
    void remove(int index);
    const QStringList& entries() const { return entries_; }
    int size() const { return size_; }
    // The menu text of entry i: "&1 path", with "&" in the path doubled.
    QString menuText(int index) const;

private:
    int size_;
    QStringList entries_;
    QStringList asRead_;
};

}  // namespace ledgerly
