#include "store/list_doc.h"

#include <cmath>
#include <ctime>

#include "engine/table.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/shared_values.h"
#include "store/atomic_file_set.h"
#include "store/default_printer.h"
#include "store/document_files.h"
#include "store/table_copy.h"
#include "store/text_encoding.h"

namespace ledgerly {

CListDoc::CListDoc(const ListKind& kind)
    : kind_(kind), fs_(&FileSystem::posix()), beforeCopy_([] { engine::closeAll(); }) {}

CListDoc::~CListDoc() {
    // No bracket here: what it calls may belong to a part of the document already gone.
    removeWorkingCopy(*fs_, working_);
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
    if (value.size() >= defaultValue.size()) {
        return value.substr(0, defaultValue.size());
    }
    return value + defaultValue.substr(value.size());
}

float CListDoc::finiteOr(float value, float defaultValue) {
    return std::isfinite(value) ? value : defaultValue;
}

bool CListDoc::report(const FileStatus& status) const {
    if (status.ok()) {
        return true;
    }
    MessageBox::show(QString::fromStdString(status.message), MessageBox::Ok, MessageBox::Critical);
    return false;
}

bool CListDoc::onNewDocument() {
    if (!Document::onNewDocument()) {
        return false;
    }
    DefaultPrinter printer = queryDefaultPrinter();
    if (!printer.ok) {
        MessageBox::show(printer.error, MessageBox::Ok, MessageBox::Critical);
        return false;
    }
    return report(newDocumentFiles(shared().workingCopyCounter, printer.dotsPerInchY));
}

bool CListDoc::onOpenDocument(const QString& path) {
    if (!Document::onOpenDocument(path)) {
        return false;
    }
    if (!report(openDocumentFiles(path.toStdString(), shared().workingCopyCounter))) {
        return false;
    }
    shared().version = QString::fromStdString(versionRead_);
    return true;
}

bool CListDoc::onSaveDocument(const QString& path) {
    if (!report(saveDocumentFiles(path.toStdString()))) {
        return false;
    }
    return Document::onSaveDocument(path);
}

void CListDoc::deleteContents() {
    shared().fileCount = -1;
    releaseWorkingCopy();
}

bool CListDoc::onCommand(int id) {
    switch (id) {
        case cmd::FileSaveAs:
            setSaveAs(true);
            doSave(QString());
            setSaveAs(false);  // a cancelled or failed Save As leaves no flag behind
            return true;
        case cmd::FilePrint:
        case cmd::FilePrintPreview:
            return !printEnabled();
        case kExportCommand:
            return !exportEnabled();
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

FileStatus CListDoc::nameWorkingCopy(std::uint16_t& counter) {
    WorkingCopyName name = ledgerly::nameWorkingCopy(*fs_, kind_, counter);
    if (name.status.ok()) {
        working_ = name.pair;
    }
    return name.status;
}

FileStatus CListDoc::newDocumentFiles(std::uint16_t& workingCopyCounter, int printerDpiY) {
    releaseWorkingCopy();
    newDocument_ = 1;
    FileStatus st = nameWorkingCopy(workingCopyCounter);
    if (!st.ok()) {
        return st;
    }
    creationTime_ = static_cast<std::int32_t>(std::time(nullptr));
    nextRecId_ = 1;
    options_ = defaultOptionString();
    setKindDefaults(printerDpiY);
    saveAs_ = 0;
    setFixedFontMembers();
    return st;
}

FileStatus CListDoc::openDocumentFiles(const std::string& path, std::uint16_t& workingCopyCounter) {
    releaseWorkingCopy();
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
    in.readString(&version);
    in.readI32(&nextRecId_);
    in.readTime(&creationTime_);
    in.readString(&options);
    readKindItems(in);
    if (in.failed()) {
        return FileStatus::error(FileStatus::Code::Corrupt,
                                 "The file " + path +
                                     " is damaged or is not a document of this "
                                     "kind: it ends too early.");
    }
    versionRead_ = textFromFileBytes(version);
    options_ = fitToDefault(textFromFileBytes(options), defaultOptionString());

    newDocument_ = 0;
    st = nameWorkingCopy(workingCopyCounter);
    if (!st.ok()) {
        return st;
    }
    bracket(beforeCopy_);
    st = copyTablePair(*fs_, documentPair(*fs_, path, kind_), working_);
    bracket(afterCopy_);
    if (!st.ok()) {
        releaseWorkingCopy();
        return st;
    }
    saveAs_ = 0;
    setFixedFontMembers();
    return st;
}

void CListDoc::writeLeadingItems(ArchiveWriter& out, const std::string& version,
                                 std::int32_t nextRecordId, std::int32_t creationTime,
                                 const std::string& options) {
    out.writeString(version);
    out.writeI32(nextRecordId);
    out.writeTime(creationTime);
    out.writeString(options);
}

FileStatus CListDoc::saveDocumentFiles(const std::string& path) {
    ArchiveWriter out;
    writeLeadingItems(out, shared().version.toStdString(), nextRecId_, creationTime_, options_);
    writeKindItems(out);
    if (out.failed()) {
        return FileStatus::error(FileStatus::Code::IoError,
                                 "Cannot write " + path + ": a text of the document is too long.");
    }

    AtomicFileSet files(*fs_);
    FileStatus st = files.stageBytes(path, out.bytes());
    if (!st.ok()) {
        return st;
    }
    TablePair target = documentPair(*fs_, path, kind_);
    bracket(beforeCopy_);
    for (auto [from, to] :
         {std::pair{&working_.table, &target.table}, std::pair{&working_.index, &target.index}}) {
        if (from->empty() || !fs_->exists(*from)) {
            files.stageRemoval(*to);
            continue;
        }
        st = files.stageCopy(*to, *from);
        if (!st.ok()) {
            break;
        }
    }
    if (st.ok()) {
        st = files.commit();
    }
    bracket(afterCopy_);
    if (!st.ok()) {
        return st;
    }
    if (saveAs_ != 0) {
        saveAs_ = 0;
    } else if (newDocument_ != 0) {
        newDocument_ = 0;
    }
    return st;
}

void CListDoc::releaseWorkingCopy() {
    if (working_.table.empty()) {
        return;
    }
    bracket(beforeCopy_);
    removeWorkingCopy(*fs_, working_);
    bracket(afterCopy_);
    working_ = {};
}

}  // namespace ledgerly
