#pragma once
// The record-store engine: dBASE III tables (.dbf layout, doc/dbase-table.md) with one index
// file of named tags each (doc/index-file.md), dBASE expressions, and relations (filtered,
// sorted scans). No Qt; no exceptions; every failure is a Status.
//
// Typical use, one operation per open:
//
//   Status st;
//   auto table = Table::open(path, &st);              // null + NotFound when missing
//   if (!table && st.code == Status::Code::NotFound)
//       table = Table::create(path, fields, &st);     // never replaces an existing file
//   if (!table->openIndex(indexPath)) table->createIndex(indexPath, tags);
//   Field recid = table->field("RECID");
//
//   table->appendStart();                             // add a record
//   table->assign(table->field("LNAME"), "Smith");    // cut/padded to the width in bytes
//   table->assignInt(recid, 42);
//   table->append();
//
//   Relation rel(*table);                             // scan
//   rel.lock();
//   rel.setQuery("RECID = 42");                       // empty: every record
//   rel.setSort("FNAME+LNAME+COMPANY");               // empty: record order
//   for (bool ok = rel.top(); ok; ok = rel.skip())
//       use(table->recordNumber(), table->text(recid));
//   rel.unlock();
//   table->close();                                   // also done by the destructor
//
// go(n) then assign() changes a record; deleteRecord() + pack() remove one (records behind
// it are renumbered). closeAll() closes every table still open.
#include "engine/env.h"
#include "engine/field.h"
#include "engine/relation.h"
#include "engine/status.h"
#include "engine/table.h"
#include "engine/table_file.h"
