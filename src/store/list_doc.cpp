#include "store/list_doc.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/env.h"
#include "engine/table.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "store/atomic_file_set.h"
#include "store/copy_progress.h"
#include "store/default_printer.h"
#include "store/document_files.h"
#include "store/list_table.h"
#include "store/status_counts.h"
#include "store/szdd.h"
#include "store/table_copy.h"
#include "store/text_encoding.h"
#include "store/working_folder.h"

namespace ledgerly {

std::uint16_t& CListDoc::workingCopyCounter() {
    static std::uint16_t counter = 0;
    return counter;
}

QString& CListDoc::fileVersion() {
    static QString version = QStringLiteral("1.0");
    return version;
}

CListDoc::CListDoc(const ListKind& kind)
    : kind_(kind),
      fs_(&FileSystem::posix()),
      readOnlyEnv_(std::make_unique<ReadOnlyEnv>(engine::Env::standard())),
      tableEnv_(engine::Env::standard()),
      beforeCopy_([] { engine::closeAll(); }) {}

CListDoc::~CListDoc() {
    // No bracket here: what it calls may belong to a part of the document already gone.
    removeWorkingCopy(*fs_, working_, workingNote_);
}

void CListDoc::setCopyBracket(std::function<void()> before, std::function<void()> after) {
    beforeCopy_ = std::move(before);
    afterCopy_ = std::move(after);
}

void CListDoc::bracket(const std::function<void()>& step) const {
    if (step) {
        step();
    }
}

void CListDoc::setOptionString(const std::string& options) {
    options_ = fitToDefault(options, defaultOptionString());
}

std::string CListDoc::fitToDefault(const std::string& value, const std::string& defaultValue) {
    // Cut without splitting a character, then completed from the (ASCII) default.
    std::string fitted = cutToBytes(value, defaultValue.size());
    return fitted + defaultValue.substr(fitted.size());
}

float CListDoc::finiteOr(float value, float defaultValue) {
    return std::isfinite(value) ? value : defaultValue;
}

bool CListDoc::report(const FileStatus& status) const {
    if (status.ok()) {
        return true;
    }
    MessageBox::show(QString::fromStdString(userMessage(status.message)), MessageBox::Ok,
                     MessageBox::Critical);
    return false;
}

std::string CListDoc::userMessage(std::string message) const {
    std::string doc = !pathName().isEmpty() ? pathName().toStdString() : notedDocument_;
    TablePair names;
    if (!doc.empty()) {
        names = documentPair(*fs_, doc, kind_);
    } else if (!title().isEmpty()) {
        names.table = names.index = title().toStdString();
    } else {
        return message;
    }
    auto replaceAll = [&message](const std::string& from, const std::string& to) {
        for (std::size_t at = message.find(from); at != std::string::npos;
             at = message.find(from, at + to.size())) {
            message.replace(at, from.size(), to);
        }
    };
    for (auto [from, to] :
         {std::pair{&working_.table, &names.table}, std::pair{&working_.index, &names.index}}) {
        if (!from->empty()) {
            // The engine's own temporary files (a pack, a rebuilt index) count as the file.
            replaceAll(*from + ".pack", *to);
            replaceAll(*from + ".new", *to);
            replaceAll(*from, *to);
        }
    }
    return message;
}

FileStatus CListDoc::workingCopyFailure(FileStatus st) const {
    std::string folder;
    const bool noSpace = st.message.find(engine::errorText(ENOSPC)) != std::string::npos ||
                         st.message.find(engine::errorText(EDQUOT)) != std::string::npos;
    if (noSpace && WorkingFolder::current().path(&folder).ok() &&
        st.message.find(folder + "/") != std::string::npos) {
        // Not the document's folder: the user is told where the room is missing.
        std::string doc = !pathName().isEmpty() ? pathName().toStdString() : notedDocument_;
        const std::string name = doc.empty() ? title().toStdString() : nameOf(doc);
        st.message = name + " cannot be changed: the working folder " + folder + " is full.";
        return st;
    }
    st.message = userMessage(st.message);
    return st;
}

std::string CListDoc::recordIdsUsedUpMessage() const {
    std::string doc = !pathName().isEmpty() ? pathName().toStdString() : notedDocument_;
    std::string name = doc.empty() ? title().toStdString() : nameOf(doc);
    return "No more entries can be added to " + name + ": its record numbers are used up.";
}

bool CListDoc::onNewDocument() {
    if (!Document::onNewDocument()) {
        return false;
    }
    DefaultPrinter printer = queryDefaultPrinter();
    if (!report(printer.status)) {
        return false;
    }
    return report(newDocumentFiles(workingCopyCounter(), printer.dotsPerInchY));
}

bool CListDoc::onOpenDocument(const QString& path) {
    if (!Document::onOpenDocument(path)) {
        return false;
    }
    const std::string file = path.toStdString();
    FileStatus st = openDocumentFiles(file, workingCopyCounter(), false);
    if (st.locked()) {
        // "A.PHN is open in another Ledgerly window." or "... is locked by another user."
        if (MessageBox::show(QString::fromStdString(st.message), MessageBox::OkCancel,
                             MessageBox::Warning,
                             QStringLiteral("Open Read-Only")) != MessageBox::IdOk) {
            return false;
        }
        st = openDocumentFiles(file, workingCopyCounter(), /*readOnly=*/true);
    }
    if (!report(st)) {
        return false;
    }
    fileVersion() = QString::fromStdString(versionRead_);
    return true;
}

bool CListDoc::onSaveDocument(const QString& path) {
    const std::string file = path.toStdString();
    if (changedOnDisk(file) &&
        MessageBox::show(QString::fromStdString(nameOf(file)) +
                             QStringLiteral(" was changed by another program. Save anyway?"),
                         MessageBox::YesNo, MessageBox::Warning) != MessageBox::IdYes) {
        return false;
    }
    if (!report(saveDocumentFiles(file))) {
        return false;
    }
    return Document::onSaveDocument(path);
}

bool CListDoc::doFileSave() {
    if (!readOnly_) {
        return Document::doFileSave();
    }
    setSaveAs(true);
    const bool saved = doSave(QString());
    setSaveAs(false);
    return saved;
}

void CListDoc::deleteContents() {
    statusCounts().fileCount = -1;
    releaseWorkingCopy();
}

bool CListDoc::onCommand(int id) {
    switch (id) {
        case cmd::FileSaveAs:
            setSaveAs(true);
            doSave(QString());
            setSaveAs(false);  // a cancelled or failed Save As leaves no flag behind
            return true;
        default:
            return Document::onCommand(id);
    }
}

bool CListDoc::onUpdateCommand(int id, CommandState& state) {
    switch (id) {
        case cmd::FileSave:
            state.enabled = isModified();
            return true;
        case cmd::FilePrint:
        case cmd::FilePrintPreview:
            state.enabled = false;
            return !printEnabled();
        case kExportCommand:
            state.enabled = false;
            return !exportEnabled();
        default:
            return Document::onUpdateCommand(id, state);
    }
}

FileStatus CListDoc::nameWorkingCopy(std::uint16_t& counter, const std::string& document) {
    std::string folder;
    FileStatus st = WorkingFolder::current().path(&folder);
    if (!st.ok()) {
        return st;
    }
    WorkingCopyName name = ledgerly::nameWorkingCopy(*fs_, kind_, counter, folder);
    if (!name.status.ok()) {
        return workingCopyFailure(name.status);
    }
    working_ = name.pair;
    workingNote_ = name.tempName;
    writeNote(document, {});
    return name.status;
}

void CListDoc::writeNote(const std::string& document, const std::string& saving) {
    notedDocument_ = document;
    if (workingNote_.empty()) {
        return;
    }
    WorkingCopyNote note{document, title().toStdString(), saving};
    // Without its note a working copy is still offered back, under no name; nothing to report.
    WorkingFolder::current().writeNote(workingNote_, note);
}

void CListDoc::raiseNextRecordId() {
    raisePending_ = false;
    std::int64_t next = nextRecId_ < 1 ? 1 : nextRecId_;
    engine::Status status;
    TablePair pair;
    engine::Env* env = nullptr;
    if (!readPair(&pair, &env).ok()) {
        return;
    }
    auto table = engine::Table::open(pair.table, &status, env);
    if (table) {
        const engine::Field recId = table->field("RECID");
        if (recId) {
            // Every record counts, deleted or not: a recalled one keeps its identifier.
            const engine::FieldInfo& info = table->fieldInfo(recId);
            table->forEachRecord([&](std::uint32_t, const char* record) {
                std::string_view text(record + info.offset, static_cast<std::size_t>(info.length));
                const std::size_t first = text.find_first_not_of(' ');
                if (first != std::string_view::npos) {
                    text.remove_prefix(first);
                    std::int64_t value = 0;
                    std::from_chars(text.data(), text.data() + text.size(), value);
                    next = std::max(next, value + 1);
                }
                return true;
            });
        }
        table->close();
    }
    nextRecId_ = static_cast<std::int32_t>(std::min<std::int64_t>(next, kRecordIdLimit));
}

std::uint32_t CListDoc::creationTimeNow() {
    // The item is unsigned: seconds past 2038 are kept as they are, not wrapped to a sign.
    const std::time_t now = std::time(nullptr);
    return now <= 0 ? 0u : static_cast<std::uint32_t>(std::min<std::time_t>(now, 0xFFFFFFFF));
}

FileStatus CListDoc::newDocumentFiles(std::uint16_t& workingCopyCounter, int printerDpiY) {
    releaseWorkingCopy();
    newDocument_ = 1;
    FileStatus st = nameWorkingCopy(workingCopyCounter, {});
    if (!st.ok()) {
        return st;
    }
    textsRead_.clear();
    creationTime_ = creationTimeNow();
    nextRecId_ = 1;
    raisePending_ = false;
    options_ = defaultOptionString();
    setKindDefaults(printerDpiY);
    saveAs_ = 0;
    setFixedFontMembers();
    return st;
}

FileStatus CListDoc::readHeaderFile(const std::string& file, const std::string& path) {
    std::string bytes;
    FileStatus st = readWholeFile(*fs_, file, &bytes, kMaxDocumentFileBytes);
    if (st.code == FileStatus::Code::TooLarge) {
        return FileStatus::error(FileStatus::Code::Corrupt,
                                 "The file " + path + " is not a document of this kind.");
    }
    if (!st.ok()) {
        return st;
    }
    ArchiveReader in(bytes);
    std::string version;
    std::string options;
    in.readText(&version);
    in.readI32(&nextRecId_);
    in.readTime(&creationTime_);
    in.readText(&options);
    readKindItems(in);
    if (in.failed()) {
        return FileStatus::error(FileStatus::Code::Corrupt,
                                 "The file " + path +
                                     " is damaged or is not a document of this "
                                     "kind: it ends too early.");
    }
    versionRead_ = version;
    options_ = fitToDefault(options, defaultOptionString());
    // Each text as it is now (cut or completed where it had to be) goes back as its bytes
    // were while it stays so.
    textsRead_ = in.textsRead();
    ArchiveWriter probe;
    writeHeader(probe, versionRead_);
    if (probe.textsWritten().size() == textsRead_.size()) {
        for (std::size_t i = 0; i < textsRead_.size(); ++i) {
            textsRead_[i].text = probe.textsWritten()[i];
        }
    } else {
        textsRead_.clear();
    }
    return FileStatus::success();
}

FileStatus CListDoc::openDocumentFiles(const std::string& path, std::uint16_t& workingCopyCounter,
                                       bool readOnly) {
    releaseWorkingCopy();
    readOnly_ = readOnly;
    std::unique_ptr<FileLock> lock;
    // A save a program that died left half done is finished before anything is read (unless
    // a save of another program is under way: that one finishes it).
    AtomicFileSet::finishInterrupted(*fs_, path);
    if (!readOnly) {
        // A file system without locks opens the document unlocked; a missing or unreadable
        // file is reported by the read below.
        if (FileStatus locked = fs_->lock(path, &lock); locked.locked()) {
            return locked;
        }
    }
    FileInfo onDisk;
    fs_->info(path, &onDisk);
    FileStatus st = readHeaderFile(path, path);
    if (!st.ok()) {
        return st;
    }

    newDocument_ = 0;
    counter_ = &workingCopyCounter;
    notedDocument_ = path;
    const TablePair document = documentPair(*fs_, path, kind_);
    FileInfo table;
    fs_->info(document.table, &table);
    if (table.exists) {
        shared_ = true;
        sharedPair_ = document;
        sharedTable_ = table;
        readOnlyEnv_ = std::make_unique<ReadOnlyEnv>(tableEnv_);
        readOnlyEnv_->setGuarded({document.table, document.index});
        st = checkSharedIndex(onDisk, readOnly);
    } else {
        // Nothing to share: the list opens empty and the first change makes the table.
        st = nameWorkingCopy(workingCopyCounter, path);
    }
    if (!st.ok()) {
        st.message = userMessage(st.message);
        releaseWorkingCopy();
        return st;
    }
    raisePending_ = true;
    lock_ = std::move(lock);
    onDisk_ = onDisk;
    onDiskPath_ = path;
    saveAs_ = 0;
    setFixedFontMembers();
    return st;
}

namespace {

// Whether a file of the pair is compressed; a missing one is not. A file that cannot be read
// (a FIFO or a device in place of the table, no permission) fails the open as a copy would.
FileStatus checkCompressed(FileSystem& fs, const std::string& path, bool* compressed) {
    std::unique_ptr<InputFile> file;
    if (path.empty() || !fs.exists(path)) {
        return FileStatus::success();
    }
    FileStatus st = fs.openRead(path, &file);
    if (!st.ok()) {
        return st;
    }
    char head[kSzddHeaderSize];
    std::size_t got = 0;
    if (file->read(head, sizeof head, &got).ok() && isSzddHeader(std::string_view(head, got))) {
        *compressed = true;
    }
    return st;
}

}  // namespace

FileStatus CListDoc::checkSharedIndex(const FileInfo& header, bool readOnly) {
    const TableLayout* layout = tableLayout();
    bool compressed = false;
    for (const std::string* path : {&sharedPair_.table, &sharedPair_.index}) {
        if (FileStatus st = checkCompressed(*fs_, *path, &compressed); !st.ok()) {
            return st;
        }
    }
    if (layout == nullptr || compressed) {
        // A compressed pair is read expanded, and without the layout no index can be built
        // here: such a document is read from a copy made now.
        return makeWorkingCopy();
    }
    {
        engine::Status status;
        auto table = engine::Table::open(sharedPair_.table, &status, readOnlyEnv_.get());
        if (!table) {
            // A damaged table: reads report it, as they would from a copy.
            return FileStatus::success();
        }
        const bool indexed = static_cast<bool>(table->openIndex(sharedPair_.index));
        table->close();
        if (indexed) {
            return FileStatus::success();
        }
    }
    FileStatus st = nameWorkingCopy(*counter_, notedDocument_);
    if (!st.ok()) {
        return st;
    }
    ListTable rebuilt(*layout, sharedPair_.table, working_.index, sharedPair_.table);
    rebuilt.setEnv(readOnlyEnv_.get());
    st = rebuilt.open();
    if (!st.ok()) {
        // The table itself cannot be used; reads report it.
        removeWorkingCopy(*fs_, {std::string(), working_.index});
        return FileStatus::success();
    }
    sharedPair_.index = working_.index;
    if (!readOnly) {
        keepRebuiltIndex(header);
    }
    return FileStatus::success();
}

void CListDoc::keepRebuiltIndex(const FileInfo& header) {
    // Only while the document's table is still the one the index was built from; a failure
    // here changes nothing and stays quiet: the index reaches the user's files with the next
    // save anyway.
    FileInfo now;
    fs_->info(sharedPair_.table, &now);
    if (!now.sameFileAs(sharedTable_)) {
        return;
    }
    const TablePair document = documentPair(*fs_, notedDocument_, kind_);
    AtomicFileSet files(*fs_);
    // A new index takes the protection of the document file, as on a save.
    files.setNewFilePermissions({header.mode & 0777, header.group});
    bracket(beforeCopy_);
    if (files.stageCopy(document.index, working_.index).ok() && files.commit().ok()) {
        sharedPair_.index = document.index;
        readOnlyEnv_->setGuarded({sharedPair_.table, sharedPair_.index});
        removeWorkingCopy(*fs_, {std::string(), working_.index});
    }
    bracket(afterCopy_);
}

FileStatus CListDoc::readPair(TablePair* pair, engine::Env** env) {
    if (!shared_) {
        *pair = working_;
        *env = tableEnv_;
        return FileStatus::success();
    }
    FileInfo now;
    fs_->info(sharedPair_.table, &now);
    if (!now.sameFileAs(sharedTable_)) {
        // The list and the record numbers it holds belong to the table as it was opened.
        return FileStatus::error(FileStatus::Code::IoError,
                                 nameOf(notedDocument_) +
                                     " was changed by another program. Close it and open it "
                                     "again to see the changes.");
    }
    *pair = sharedPair_;
    *env = readOnlyEnv_.get();
    return FileStatus::success();
}

FileStatus CListDoc::writablePair(TablePair* pair, engine::Env** env) {
    if (shared_) {
        CopyProgressWindow window;
        FileStatus st = makeWorkingCopy(copyProgress_ ? copyProgress_ : window.callback());
        if (!st.ok()) {
            return st;
        }
    }
    *pair = working_;
    *env = tableEnv_;
    return FileStatus::success();
}

FileStatus CListDoc::makeWorkingCopy(const CopyProgress& progress) {
    if (!shared_) {
        return FileStatus::success();
    }
    TablePair source;
    engine::Env* env = nullptr;
    FileStatus st = readPair(&source, &env);
    if (!st.ok()) {
        return st;
    }
    if (working_.table.empty()) {
        st = nameWorkingCopy(*counter_, notedDocument_);
        if (!st.ok()) {
            return st;
        }
    }
    // An index rebuilt at open already lies in the working folder.
    const bool indexHere = source.index == working_.index;
    if (indexHere) {
        source.index.clear();
    }
    bracket(beforeCopy_);
    st = copyTablePair(*fs_, source, working_, progress);
    bracket(afterCopy_);
    if (!st.ok()) {
        removeWorkingCopy(*fs_, {working_.table, indexHere ? std::string() : working_.index});
        return workingCopyFailure(st);
    }
    shared_ = false;
    sharedPair_ = {};
    return st;
}

void CListDoc::writeLeadingItems(ArchiveWriter& out, const std::string& version,
                                 std::int32_t nextRecordId, std::uint32_t creationTime,
                                 const std::string& options) {
    out.writeText(version);
    out.writeI32(nextRecordId);
    out.writeTime(creationTime);
    out.writeText(options);
}

bool CListDoc::changedOnDisk(const std::string& path) {
    if (onDiskPath_.empty() || path != onDiskPath_) {
        return false;
    }
    FileInfo now;
    fs_->info(path, &now);
    return !now.sameFileAs(onDisk_);
}

FileStatus CListDoc::packWorkingCopy() {
    const TableLayout* layout = tableLayout();
    if (layout == nullptr || !fs_->exists(working_.table)) {
        packBeforeSave_ = false;
        return {};
    }
    ListTable table(*layout, working_.table, working_.index, notedDocument_);
    table.setEnv(tableEnv_);
    const FileStatus st = table.pack();
    if (st.ok()) {
        packBeforeSave_ = false;
    }
    return st;
}

FileStatus CListDoc::adoptWorkingCopy(const TablePair& leftover, const std::string& header) {
    if (!header.empty()) {
        const std::string name = !pathName().isEmpty() ? pathName().toStdString() : header;
        if (FileStatus st = readHeaderFile(header, name); !st.ok()) {
            return st;
        }
        setFixedFontMembers();
    }
    if (working_.table.empty()) {
        FileStatus st = nameWorkingCopy(*counter_, notedDocument_);
        if (!st.ok()) {
            return st;
        }
    }
    bracket(beforeCopy_);
    removeWorkingCopy(*fs_, working_);
    FileStatus st = copyTablePair(*fs_, leftover, working_);
    bracket(afterCopy_);
    if (!st.ok()) {
        st = workingCopyFailure(st);
    }
    if (st.ok()) {
        shared_ = false;
        sharedPair_ = {};
        raiseNextRecordId();
        // The program that died may have marked records deleted without packing them.
        packBeforeSave_ = true;
    }
    return st;
}

void CListDoc::writeHeader(ArchiveWriter& out, const std::string& version) const {
    writeLeadingItems(out, version, nextRecordId(), creationTime_, options_);
    writeKindItems(out);
}

FileStatus CListDoc::saveDocumentFiles(const std::string& path) {
    ArchiveWriter out;
    out.keepTextsAsRead(textsRead_);
    writeHeader(out, fileVersion().toStdString());
    if (out.failed()) {
        return FileStatus::error(FileStatus::Code::IoError,
                                 "Cannot write " + path + ": a text of the document is too long.");
    }

    // Another window or program with the target open keeps it; its lock is ours to take only
    // when it is the document's own file.
    std::unique_ptr<FileLock> targetLock;
    if (path != onDiskPath_ || lock_ == nullptr) {
        FileStatus locked = fs_->exists(path) ? fs_->lock(path, &targetLock) : FileStatus{};
        if (locked.locked()) {
            return FileStatus::error(FileStatus::Code::IoError, locked.message);
        }
    }
    // A save a program that died left half done over the target is finished first.
    AtomicFileSet::finishInterrupted(*fs_, path);

    AtomicFileSet files(*fs_);
    FileInfo header;
    fs_->info(path, &header);
    if (header.exists) {
        // A new table or index takes the protection of the document file it belongs to.
        files.setNewFilePermissions({header.mode & 0777, header.group});
    }
    const std::string noted = notedDocument_;
    writeNote(noted, path);
    if (!workingNote_.empty()) {
        // What this save writes stays beside the working copy: after a crash before the save
        // is committed, the unsaved header items are offered back with the entries.
        WorkingFolder::current().replaceFile(headerCopyPath(workingNote_), out.bytes());
    }
    FileStatus st = files.stageBytes(path, out.bytes());
    if (!st.ok()) {
        writeNote(noted, {});
        return st;
    }
    TablePair target = documentPair(*fs_, path, kind_);
    // While shared the entries are the document's own pair: saved over itself only the header
    // changes; Save As copies the pair.
    const TablePair& source = shared_ ? sharedPair_ : working_;
    bracket(beforeCopy_);
    if (packBeforeSave_) {
        st = packWorkingCopy();
    }
    for (auto [from, to] :
         {std::pair{&source.table, &target.table}, std::pair{&source.index, &target.index}}) {
        if (!st.ok()) {
            break;
        }
        if (shared_ && *from == *to) {
            continue;
        }
        if (from->empty() || !fs_->exists(*from)) {
            st = files.stageRemoval(*to);
        } else {
            st = files.stageCopy(*to, *from);
        }
    }
    // The new header is locked before it takes the document's name, and the old lock goes only
    // after: no other program finds the document unlocked in between.
    std::unique_ptr<FileLock> lock;
    if (st.ok()) {
        files.lockStaged(path, &lock);
        st = files.commit();
    }
    bracket(afterCopy_);
    if (!st.ok()) {
        writeNote(noted, {});
        st.message = userMessage(st.message);
        return st;
    }
    writeNote(path, {});
    if (lock == nullptr) {
        fs_->lock(path, &lock);
    }
    if (lock != nullptr) {
        lock_ = std::move(lock);
    }
    targetLock.reset();  // names the file replaced
    readOnly_ = false;
    fs_->info(path, &onDisk_);
    onDiskPath_ = path;
    if (shared_) {
        // The saved pair is a copy of the one read: reads continue from it.
        sharedPair_ = target;
        fs_->info(target.table, &sharedTable_);
        readOnlyEnv_->setGuarded({target.table, target.index});
        if (!working_.index.empty()) {
            removeWorkingCopy(*fs_, {std::string(), working_.index});
        }
    }
    if (saveAs_ != 0) {
        saveAs_ = 0;
    } else if (newDocument_ != 0) {
        newDocument_ = 0;
    }
    return st;
}

void CListDoc::releaseWorkingCopy() {
    lock_.reset();
    readOnly_ = false;
    raisePending_ = false;
    shared_ = false;
    sharedPair_ = {};
    sharedTable_ = {};
    readOnlyEnv_->setGuarded({});
    onDisk_ = {};
    onDiskPath_.clear();
    if (working_.table.empty()) {
        return;
    }
    bracket(beforeCopy_);
    removeWorkingCopy(*fs_, working_, workingNote_);
    bracket(afterCopy_);
    working_ = {};
    workingNote_.clear();
}

}  // namespace ledgerly
