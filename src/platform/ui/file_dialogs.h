#pragma once
// Qt's own dialogs in the program's language. The translations of Qt's texts
// (buttons, labels, column headings) come from Qt's translation files; the
// file dialogs are also given room for their columns, and their sizes, dates
// and kinds of file are written the Polish way whatever the system locale is.
//
//   QApplication app(argc, argv);
//   QTranslator qtTexts;
//   ui::InstallPolishQtTexts(app, qtTexts);
//
// A file dialog made before or after, by the program or by QFileDialog's
// static functions, is prepared when it first shows.

#include <QString>

class QApplication;
class QDateTime;
class QFileDialog;
class QTranslator;

namespace ui {

// Loads Qt's Polish texts into `translator` and installs it (false when the
// translation files are missing: Qt's dialogs then keep their own texts), and
// prepares every file dialog of the application as it first shows.
bool InstallPolishQtTexts(QApplication& app, QTranslator& translator);

// Gives a file dialog its room and its Polish sizes, dates and kinds of file
// (done by the application's filter; callable on a dialog of one's own).
void PrepareFileDialog(QFileDialog& dialog);

// What the file list of a dialog shows for a file's size, date and kind.
QString FileSizeText(qint64 bytes);
QString FileDateText(const QDateTime& modified);
QString FileKindText(bool directory, const QString& suffix);

}  // namespace ui
