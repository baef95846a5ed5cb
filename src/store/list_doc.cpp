#include "store/list_doc.h"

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
    CopyProgressWindow progress;
    FileStatus st = openDocumentFiles(file, workingCopyCounter(), false, progress.callback());
    if (st.locked()) {
        if (MessageBox::show(QString::fromStdString(nameOf(file)) +
                                 QStringLiteral(" is open in another Ledgerly window."),
                             MessageBox::OkCancel, MessageBox::Warning,
                             QStringLiteral("Open Read-Only")) != MessageBox::IdOk) {
            return false;
        }
        st = openDocumentFiles(file, workingCopyCounter(), /*readOnly=*/true, progress.callback());
    }
    if (st.code == FileStatus::Code::Cancelled || !report(st)) {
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
    if (name.status.ok()) {
        working_ = name.pair;
        workingNote_ = name.tempName;
        writeNote(document, {});
    }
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
    std::int64_t next = nextRecId_ < 1 ? 1 : nextRecId_;
    engine::Status status;
    auto table = engine::Table::open(working_.table, &status, tableEnv_);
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
    options_ = defaultOptionString();
    setKindDefaults(printerDpiY);
    saveAs_ = 0;
    setFixedFontMembers();
    return st;
}

FileStatus CListDoc::openDocumentFiles(const std::string& path, std::uint16_t& workingCopyCounter,
                                       bool readOnly, const CopyProgress& progress) {
    releaseWorkingCopy();
    readOnly_ = readOnly;
    std::unique_ptr<FileLock> lock;
    if (!readOnly) {
        // A file system without locks opens the document unlocked; a missing or unreadable
        // file is reported by the read below.
        if (fs_->lock(path, &lock).locked()) {
            return FileStatus::error(FileStatus::Code::Locked,
                                     nameOf(path) + " is open in another Ledgerly window.");
        }
    }
    FileInfo onDisk;
    fs_->info(path, &onDisk);
    std::string bytes;
    FileStatus st = readWholeFile(*fs_, path, &bytes, kMaxDocumentFileBytes);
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

    newDocument_ = 0;
    st = nameWorkingCopy(workingCopyCounter, path);
    if (!st.ok()) {
        return st;
    }
    const TablePair document = documentPair(*fs_, path, kind_);
    FileInfo tableCopied;
    fs_->info(document.table, &tableCopied);
    bracket(beforeCopy_);
    st = copyTablePair(*fs_, document, working_, progress);
    if (st.ok()) {
        raiseNextRecordId();
    }
    bracket(afterCopy_);
    if (!st.ok()) {
        st.message = userMessage(st.message);
        releaseWorkingCopy();
        return st;
    }
    lock_ = std::move(lock);
    onDisk_ = onDisk;
    onDiskPath_ = path;
    saveAs_ = 0;
    setFixedFontMembers();
    if (!readOnly) {
        keepRebuiltIndex(document, tableCopied, onDisk);
    }
    return st;
}

void CListDoc::keepRebuiltIndex(const TablePair& document, const FileInfo& tableCopied,
                                const FileInfo& header) {
    // Only while the document's table is still the one copied; a failure here changes nothing
    // and stays quiet: the index reaches the user's files with the next save anyway.
    const TableLayout* layout = tableLayout();
    if (layout == nullptr || !tableCopied.exists || !fs_->exists(working_.table)) {
        return;
    }
    ListTable table(*layout, working_.table, working_.index, document.table);
    table.setEnv(tableEnv_);
    if (!table.open().ok() || !table.indexRebuilt()) {
        return;
    }
    FileInfo now;
    fs_->info(document.table, &now);
    if (!now.sameFileAs(tableCopied)) {
        return;
    }
    AtomicFileSet files(*fs_);
    // A new index takes the protection of the document file, as on a save.
    files.setNewFilePermissions({header.mode & 0777, header.group});
    bracket(beforeCopy_);
    if (files.stageCopy(document.index, working_.index).ok()) {
        files.commit();
    }
    bracket(afterCopy_);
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

FileStatus CListDoc::adoptWorkingCopy(const TablePair& leftover) {
    bracket(beforeCopy_);
    removeWorkingCopy(*fs_, working_);
    FileStatus st = copyTablePair(*fs_, leftover, working_);
    if (st.ok()) {
        raiseNextRecordId();
        // The program that died may have marked records deleted without packing them.
        packBeforeSave_ = true;
    }
    bracket(afterCopy_);
    return st;
}

void CListDoc::writeHeader(ArchiveWriter& out, const std::string& version) const {
    writeLeadingItems(out, version, nextRecId_, creationTime_, options_);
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
            return FileStatus::error(FileStatus::Code::IoError,
                                     nameOf(path) + " is open in another Ledgerly window.");
        }
    }

    AtomicFileSet files(*fs_);
    FileInfo header;
    fs_->info(path, &header);
    if (header.exists) {
        // A new table or index takes the protection of the document file it belongs to.
        files.setNewFilePermissions({header.mode & 0777, header.group});
    }
    const std::string noted = notedDocument_;
    writeNote(noted, path);
    FileStatus st = files.stageBytes(path, out.bytes());
    if (!st.ok()) {
        writeNote(noted, {});
        return st;
    }
    TablePair target = documentPair(*fs_, path, kind_);
    bracket(beforeCopy_);
    if (packBeforeSave_) {
        st = packWorkingCopy();
    }
    for (auto [from, to] :
         {std::pair{&working_.table, &target.table}, std::pair{&working_.index, &target.index}}) {
        if (!st.ok()) {
            break;
        }
        if (from->empty() || !fs_->exists(*from)) {
            st = files.stageRemoval(*to);
        } else {
            st = files.stageCopy(*to, *from);
        }
    }
    if (st.ok()) {
        st = files.commit();
    }
    bracket(afterCopy_);
    if (!st.ok()) {
        writeNote(noted, {});
        st.message = userMessage(st.message);
        return st;
    }
    writeNote(path, {});
    targetLock.reset();  // names the file replaced; the new one is locked below
    std::unique_ptr<FileLock> lock;
    if (fs_->lock(path, &lock).ok()) {
        lock_ = std::move(lock);
    }
    readOnly_ = false;
    fs_->info(path, &onDisk_);
    onDiskPath_ = path;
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
