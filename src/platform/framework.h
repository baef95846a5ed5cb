#pragma once
// The framework layer: our application framework over Qt Widgets.
//
//  Application   the program object (one). Owns the DocTemplates (in registration order), the
//                settings file (ProfileFile), the recent-file list and the IdleDriver; handles
//                New, Open, the recent files and Exit. Derive to change New, add commands and
//                do the idle work (onIdle). Application::instance() reaches it.
//  DocTemplate   one document kind: resource id (menu, accelerator table, icon), the document
//                string's seven parts, and factories for its Document, View and ChildFrame.
//                openDocumentFile("") makes "<base name><n>", numbered per kind from 1.
//  Document      title, path, modified flag, views; virtual onNewDocument, onOpenDocument,
//                onSaveDocument, onCloseDocument, deleteContents, saveModified. Handles Save,
//                Save As and Close; a save without a name asks through FileDialog.
//  View          a QWidget in a ChildFrame; first link of the command route. It prints by
//                handing a Printable to the printing layer's PrintCommands (platform/print/),
//                which depends on this layer and never the other way round.
//  ChildFrame    the QMdiSubWindow of one view; closing the last window of a document asks to
//                save it (Document::canCloseFrame) and closes the document.
//  MainFrame     QMainWindow + QMdiArea; menus, accelerator tables, toolbar and five status panes
//                from a ResourceSet; switches menus and keys with the active child's kind.
//
// Commands carry the ids of the resource tables (command_ids.h for the framework's own).
// MainFrame::routeCommand(id) offers a command to the active view, its document, the frame and
// the application, in that order, through CommandTarget::onCommand; the first that returns true
// handles it. MainFrame::queryCommand(id) asks the same route through onUpdateCommand for the
// enabled/checked/text state; a command nobody claims is disabled, and a disabled command does
// not run. Menus update their states when they open, the toolbar on every idle pass.
//
// Every message box goes through MessageBox::show and every file dialog through FileDialog; tests
// install answerers there (ScopedMessageAnswer). IdleDriver calls the idle handler from a 250 ms
// timer and after input, never while a modal dialog, message box or menu is open.
// The framework keeps no state of the document kinds: the status counts, working-copy counter,
// list-overflow flag, alarm watchers and file version live with the list kinds in src/store.
#include "platform/application.h"
#include "platform/child_frame.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "platform/doc_template.h"
#include "platform/document.h"
#include "platform/file_dialog.h"
#include "platform/idle_driver.h"
#include "platform/main_frame.h"
#include "platform/message_box.h"
#include "platform/profile_file.h"
#include "platform/recent_file_list.h"
#include "platform/resource_set.h"
#include "platform/view.h"
