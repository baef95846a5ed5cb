#pragma once
// What every list document (telephones, glossaries, reminders) shares: its file triple, the
// working copy it works on while open, and the first four items of its document file (version,
// next record identifier, creation time, option string). The kinds add their own header items.
//
// The ...Files steps touch files only and return what failed; the framework's steps (onNewDocument
// and the others) run them and turn a failure into the user's message.
#include <QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/document.h"
#include "store/archive_reader.h"
#include "store/archive_writer.h"
#include "store/file_system.h"
#include "store/list_kind.h"
#include "store/list_table.h"
#include "store/read_only_env.h"
#include "store/table_copy.h"

namespace ledgerly {

namespace engine {
class Env;
}
struct TableLayout;

// An opened document reads its entries from its own table pair; the working copy is made the
// first time anything changes them (writablePair, the one gate every change passes). Until then
// the pair is read through a ReadOnlyEnv, so nothing can write the user's files by mistake.
class CListDoc : public Document, public TableSource {
public:
    static constexpr int kExportCommand = 32774;
    static constexpr std::size_t kOptionLength = 10;
    // Larger document files are not documents of ours; the header is a few kilobytes at most.
    static constexpr std::size_t kMaxDocumentFileBytes = 16u << 20;
    // Record identifiers run from 1 to one below the largest 32-bit number; a document whose next
    // identifier has reached it takes no more entries.
    static constexpr std::int32_t kRecordIdLimit = std::numeric_limits<std::int32_t>::max();

    // Last unique number used to name a working copy; raised by 1 before each use. One for the
    // program, shared by every kind.
    static std::uint16_t& workingCopyCounter();
    // The version written at the head of every list document file; the program's own at start,
    // then the version of the document file read last.
    static QString& fileVersion();

    explicit CListDoc(const ListKind& kind);
    ~CListDoc() override;

    // The framework's steps. New needs the default printer: without one it shows "Cannot get
    // printer device defaults." (or "... context.") and no document is made.
    bool onNewDocument() override;
    // A document another window or program has open asks "A.PHN is open in another Ledgerly
    // window."; OK opens it read-only, Cancel opens nothing.
    bool onOpenDocument(const QString& path) override;
    // A failure shows the file error; the document stays modified and keeps its working copy.
    // Saving over the document opened asks "A.PHN was changed by another program. Save
    // anyway?" when its file is no longer the one opened or last saved.
    bool onSaveDocument(const QString& path) override;
    // A read-only document asks for a new name.
    bool doFileSave() override;
    // Deletes the working pair and blanks the counts of the status line.
    void deleteContents() override;
    // Save As sets the save-as flag; Save is enabled while modified; Print, Print Preview and
    // Export are disabled here while the list is empty (the view handles them otherwise).
    bool onCommand(int id) override;
    bool onUpdateCommand(int id, CommandState& state) override;

    // New: names the working copy (nothing is created; the first table operation makes the table
    // and its index), sets the creation time to now, the next record identifier to 1 and every
    // header item to its default, with font heights for a printer of printerDpiY.
    FileStatus newDocumentFiles(std::uint16_t& workingCopyCounter, int printerDpiY);
    // Open: locks the document file (Code::Locked when another window or program holds it,
    // unless readOnly) and reads it; the entries are then read from the document's own table
    // pair, shared until the first change (no copy at open). A table missing beside the
    // document opens an empty list. An index missing or damaged is rebuilt in the working
    // folder and, unless readOnly, written beside the document. A file that ends early or holds
    // a string running past its end fails with a message naming the file; nothing on disk
    // changes. The next record identifier is raised to at least 1 and above the largest RECID
    // of the table.
    FileStatus openDocumentFiles(const std::string& path, std::uint16_t& workingCopyCounter,
                                 bool readOnly = false);
    // The pair reads use: the document's own while shared (refused once another program has
    // changed its table), else the working copy.
    FileStatus readPair(TablePair* pair, engine::Env** env) override;
    // The gate: while shared, copies the document's pair into a new working copy first, with
    // the progress window for a large table (Escape there gives Code::Cancelled and changes
    // nothing); a table changed by another program since the open is refused.
    FileStatus writablePair(TablePair* pair, engine::Env** env) override;
    // The working copy as writablePair makes it, progress following the copy.
    FileStatus makeWorkingCopy(const CopyProgress& progress = {});
    // True while the entries are read from the document's own pair (no working copy yet).
    bool isShared() const { return shared_; }
    // Replaces the progress window of the gate's copy (tests).
    void setCopyProgress(CopyProgress progress) { copyProgress_ = std::move(progress); }

    // Save: copies the working pair beside path and writes the header, all under temporary
    // names first with the permissions and group of the files they replace, then renames them
    // over the old triple as one commit (AtomicFileSet): a failure before it leaves the old
    // files, and a crash at any instant all the old or all the new ones. A read-only target
    // fails and changes nothing; so does a path another window or program has open. A working
    // file that does not exist yet (no entry ever added) removes the stale file of that name.
    // The working copy stays in use, with a copy of the header written beside it; the
    // document's lock moves to the saved file without a gap.
    FileStatus saveDocumentFiles(const std::string& path);
    // True when the file at path is the document opened or last saved and has been replaced or
    // changed since.
    bool changedOnDisk(const std::string& path);
    // Takes a working copy left by a program that died in place of this document's entries,
    // and with header (the document file of its last save, when given) every item of the
    // document file (the caller marks the document modified and refills its views).
    FileStatus adoptWorkingCopy(const TablePair& leftover, const std::string& header = {});
    // Close: deletes the working pair and gives up the document's lock. Safe to call more than
    // once.
    void releaseWorkingCopy();

    const ListKind& kind() const { return kind_; }
    // Path of the working copy's table (its name upper case), empty before New, and after Open
    // until the first change. Kinds read and write through the TableSource, never these.
    const std::string& workingTablePath() const { return working_.table; }
    const std::string& workingIndexPath() const { return working_.index; }
    // The note beside the working copy (see WorkingFolder).
    const std::string& workingNotePath() const { return workingNote_; }
    // Opened read-only because another window or program has the document open.
    bool isReadOnly() const { return readOnly_; }

    // A message about the files with every working-copy path replaced by the name of the
    // user's document (its table or index beside it, or the title while it is untitled).
    std::string userMessage(std::string message) const;
    // A failure to make or fill the working copy in the user's words: a full working folder is
    // told as such, with its location; any other failure as userMessage tells it.
    FileStatus workingCopyFailure(FileStatus st) const;

    bool isNewDocument() const { return newDocument_ != 0; }
    bool isSaveAs() const { return saveAs_ != 0; }
    void setSaveAs(bool on) { saveAs_ = on ? 1 : 0; }
    // A record of the working copy was marked deleted: the next save packs the copy first, so
    // the saved table holds no deleted record.
    void recordsRemoved() { packBeforeSave_ = true; }
    bool printEnabled() const { return printEnabled_ != 0; }
    bool exportEnabled() const { return exportEnabled_ != 0; }
    // Set by the view while its list is not empty; enables Print, Print Preview and Export.
    void setPrintEnabled(bool on) { printEnabled_ = exportEnabled_ = on ? 1 : 0; }

    // Raised above the table's largest RECID when first asked after an open (a pass over the
    // whole table, so an open that changes nothing never pays for it).
    std::int32_t nextRecordId() const {
        raisePending();
        return nextRecId_;
    }
    // False once the identifiers are used up; the message says so in the user's words.
    bool canTakeRecordId() const { return nextRecordId() < kRecordIdLimit; }
    std::string recordIdsUsedUpMessage() const;
    // The RECID for a new entry; the next one is one higher. Only while canTakeRecordId().
    std::int32_t takeNextRecordId() {
        raisePending();
        return nextRecId_++;
    }
    std::uint32_t creationTime() const { return creationTime_; }
    // The clock as the creation-time item stores it: seconds since 1970 UTC, unsigned 32 bits.
    static std::uint32_t creationTimeNow();
    const std::string& optionString() const { return options_; }
    void setOptionString(const std::string& options);
    // The version item of the last file read.
    const std::string& versionRead() const { return versionRead_; }

    // The first four items of every list document file: version, next record identifier,
    // creation time, option string.
    static void writeLeadingItems(ArchiveWriter& out, const std::string& version,
                                  std::int32_t nextRecordId, std::uint32_t creationTime,
                                  const std::string& options);

    // Tests inject a failing file system here, and the engine's Env of the table layer.
    void setFileSystem(FileSystem* fs) { fs_ = fs; }
    FileSystem& fileSystem() const { return *fs_; }
    void setTableEnv(engine::Env* env) { tableEnv_ = env; }
    engine::Env* tableEnv() const { return tableEnv_; }
    // Run before and after every table-pair copy; by default the engine closes every table
    // first, so no open table is copied or deleted under it.
    void setCopyBracket(std::function<void()> before, std::function<void()> after);

protected:
    virtual std::string defaultOptionString() const = 0;
    // The kind's items after the option string.
    virtual void setKindDefaults(int printerDpiY) = 0;
    virtual void writeKindItems(ArchiveWriter& out) const = 0;
    virtual void readKindItems(ArchiveReader& in) = 0;
    // Sets the fixed members of the document's fonts (after New and Open).
    virtual void setFixedFontMembers() = 0;
    // The layout of the kind's table; with it an index found missing or damaged at open is
    // rebuilt there and written beside the document. Null: left to the first table operation.
    virtual const TableLayout* tableLayout() const { return nullptr; }

    // A fixed-width text read from a file, cut or completed from the default to its length,
    // so a short one from a damaged file cannot be indexed past its end.
    static std::string fitToDefault(const std::string& value, const std::string& defaultValue);
    // A float read from a file; a value that is not finite takes the default.
    static float finiteOr(float value, float defaultValue);

private:
    FileStatus nameWorkingCopy(std::uint16_t& counter, const std::string& document);
    void writeNote(const std::string& document, const std::string& saving);
    void raiseNextRecordId();
    void raisePending() const {
        if (raisePending_) {
            const_cast<CListDoc*>(this)->raiseNextRecordId();
        }
    }
    // Checks the shared pair's index; one missing or damaged is rebuilt in the working folder
    // and kept beside the document unless readOnly.
    FileStatus checkSharedIndex(const FileInfo& header, bool readOnly);
    void keepRebuiltIndex(const FileInfo& header);
    // The note stays; only the working pair goes.
    void dropWorkingPair();
    // Packs the working copy's table (a save after deletes); the file error on failure.
    FileStatus packWorkingCopy();
    void writeHeader(ArchiveWriter& out, const std::string& version) const;
    // Reads the document file items from file; messages name path.
    FileStatus readHeaderFile(const std::string& file, const std::string& path);
    bool report(const FileStatus& status) const;
    void bracket(const std::function<void()>& step) const;

    const ListKind& kind_;
    FileSystem* fs_;
    TablePair working_;
    std::string workingNote_;
    std::uint16_t* counter_ = &workingCopyCounter();
    bool shared_ = false;
    TablePair sharedPair_;  // read while shared: the document's table, its index or a rebuilt one
    FileInfo sharedTable_;  // the document's table as opened
    std::unique_ptr<ReadOnlyEnv> readOnlyEnv_;
    CopyProgress copyProgress_;
    std::string notedDocument_;
    std::unique_ptr<FileLock> lock_;
    FileInfo onDisk_;  // the document file as opened or last saved
    std::string onDiskPath_;
    bool readOnly_ = false;
    bool packBeforeSave_ = false;
    engine::Env* tableEnv_;
    std::int16_t newDocument_ = 0;
    std::int16_t saveAs_ = 0;
    std::int16_t printEnabled_ = 0;
    std::int16_t exportEnabled_ = 0;
    std::int32_t nextRecId_ = 1;
    bool raisePending_ = false;  // opened, the next identifier not yet checked against the table
    std::uint32_t creationTime_ = 0;
    std::string options_;
    std::string versionRead_;
    std::vector<StoredText> textsRead_;  // of the file last read, to write unchanged texts back
    std::function<void()> beforeCopy_;
    std::function<void()> afterCopy_;
};

}  // namespace ledgerly
