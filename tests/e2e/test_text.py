"""Text documents: typed, saved by keyboard, reopened; printed from the command line."""

from ledgerly_e2e import Flow


class TextFlow(Flow):
    def test_type_save_exit_reopen(self):
        with self.step("create a text document from the chooser"):
            self.start(window="Ledgerly  Documents")
            self.key("Down", "Down", "Down", "Return")
            self.wait_window("Ledgerly - Text: Untitled1")
        with self.step("a screen reader names menu items by their text, without their keys"):
            self.assertEqual(list(self.menu_states("Edit", names_as_read=True)),
                             ["Undo", "Cut", "Copy", "Paste", "Delete"])
        with self.step("type and save with Ctrl+S"):
            self.type("Hello from the keyboard")
            self.key("Return")
            self.type("and a second line")
            self.key("ctrl+s")
            self.wait_window("Save As")
            self.type(self.path("note.txt"))
            self.key("Return")
            saved = self.wait_file("note.txt")
            self.assertEqual(saved.replace(b"\r\n", b"\n"),
                             "Hello from the keyboard\nand a second line".encode())
        with self.step("exit with Alt+F4"):
            self.wait_window(self.MAIN)
            self.key("alt+F4")
            self.programs[-1].wait_exit()
        with self.step("reopen, add to the end, save again"):
            self.start(self.path("note.txt"))
            self.key("ctrl+End")
            self.type(" - again")
            self.key("ctrl+s")
            data = self.wait_file("note.txt", lambda d: d.endswith(b" - again"))
            self.assertTrue(data.startswith(b"Hello from the keyboard"))
            self.key("alt+F4")
            self.programs[-1].wait_exit()

    def test_print_to_pdf_from_the_command_line(self):
        with open(self.path("letter.txt"), "w") as f:
            f.write("Dear reader,\nthis line is printed.\n")
        code, err = self.run_program("--print-to", self.path("letter.pdf"), self.path("letter.txt"))
        self.assertEqual(code, 0, err)
        text = self.pdftotext(self.path("letter.pdf"))
        self.assertIn("Dear reader,", text)
        self.assertIn("this line is printed.", text)
