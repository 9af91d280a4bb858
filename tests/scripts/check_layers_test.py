#!/usr/bin/env python3
"""The layer check: the source tree keeps its layers, and a tree that breaks them is caught."""
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(sys.argv.pop(1)) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(ROOT / "scripts"))
import check_layers  # noqa: E402


class LayerCheckTest(unittest.TestCase):
    def test_the_source_tree_keeps_its_layers(self):
        self.assertEqual(check_layers.check(ROOT), [])

    def test_a_tree_that_breaks_them_is_caught(self):
        files = {
            "engine/money.h": '#include "engine/case_state.h"\n#include <QString>\n',
            "settings/ini_file.cpp": '#include "windows/main_window.h"\n',
            "export/core/report.cpp": '#include "windows/qt_text.h"\n#include "settings/ini_file.h"\n#include <QString>\n',
            "calc/case_calc.cpp": '#include "handout/handout_pdf.h"\n',
            "calc/main.cpp": '#include "handout/handout_pdf.h"\n#include <QGuiApplication>\n',
            "windows/main_window.cpp": '#include "export/core/report.h"\n#include <QMainWindow>\n',
            "tests/engine/money_test.cpp": '#include "windows/main_window.h"\n',
        }
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for name, text in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text, encoding="utf-8")
            faults = check_layers.check(root)
        self.assertEqual(
            faults,
            [
                "calc/case_calc.cpp:1: the calc layer includes the handout layer: #include \"handout/handout_pdf.h\"",
                "engine/money.h:2: the engine layer does not use Qt: #include <QString>",
                "export/core/report.cpp:1: the export layer includes the windows layer: "
                "#include \"windows/qt_text.h\"",
                "export/core/report.cpp:3: the export layer does not use Qt: #include <QString>",
                "settings/ini_file.cpp:1: the settings layer includes the windows layer: "
                "#include \"windows/main_window.h\"",
            ],
        )


if __name__ == "__main__":
    unittest.main()
