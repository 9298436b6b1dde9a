// Qt's file dialog as the program shows it: Qt's texts in Polish, the file
// list's sizes, dates and kinds written the Polish way whatever the system
// locale, and room for every column and place.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include "platform/ui/file_dialogs.h"
#include "support/guarded_application.h"

namespace {

// Gives each test a fresh temporary folder holding one file, temat.db, whose size and time are
// known, so the texts the dialog shows for it can be written out in advance.
class FileDialogs : public testing::Test {
 protected:
  void SetUp() override {
    QApplication& app = support::TestApplication();
    // Both statics are set up by the first test only and live on after it: the translator stays
    // valid while the application may still use it, and later tests check the stored result
    // instead of installing again.
    static QTranslator translator;
    static const bool installed = ui::InstallPolishQtTexts(app, translator);
    ASSERT_TRUE(installed) << "Qt's Polish translations (qt6-translations-l10n) are missing";
    ASSERT_TRUE(folder_.isValid());
    QFile topic(folder_.filePath(QStringLiteral("temat.db")));
    ASSERT_TRUE(topic.open(QIODevice::WriteOnly));
    topic.write(QByteArray(35000, 'x'));
    // QFile sets a time only on an open file, so this comes before close(), and after the write,
    // which would otherwise move the time on.
    topic.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(6, 25)), QFileDevice::FileModificationTime);
    topic.close();
  }
  QTemporaryDir folder_;
};

TEST_F(FileDialogs, TheFileListSpeaksPolishAndHasRoomForItsColumns) {
  QFileDialog dialog(nullptr, QStringLiteral("Otwarcie tematu"), folder_.path(),
                     QStringLiteral("Pliki baz danych (*.db)"));
  // A native dialog would have no Qt child widgets for the searches below to find.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.show();
  QTreeView* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(details, nullptr);
  QAbstractItemModel* model = details->model();
  // The file model reads the folder in the background, so the root and the row are looked up
  // afresh on each call; -1 means the file is not listed yet.
  auto topicRow = [&]() -> int {
    const QModelIndex root = details->rootIndex();
    for (int r = 0; r < model->rowCount(root); ++r)
      if (model->index(r, 0, root).data().toString() == QStringLiteral("temat.db")) return r;
    return -1;
  };
  // Runs the event loop while waiting, up to 5 seconds, since the rows arrive through it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return topicRow() >= 0; }, 5000)) << "the folder is read";
  const QModelIndex root = details->rootIndex();
  const int row = topicRow();
  // 35000 bytes are 34.18 kB (of 1024 bytes); the file's time as set above.
  EXPECT_EQ(model->index(row, 1, root).data().toString().toStdString(), "34,2 kB");
  EXPECT_EQ(model->index(row, 2, root).data().toString().toStdString(), "Plik DB");
  EXPECT_EQ(model->index(row, 3, root).data().toString().toStdString(), "17.12.2026 06:25");
  // Qt's own texts in Polish.
  QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Anuluj");
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString().toStdString(), "Nazwa");
  // Every cell and heading of the list, and every place on the left, whole.
  QCoreApplication::processEvents();
  const QFontMetrics cells = details->fontMetrics();
  for (int column = 0; column < 4; ++column) {
    // The widths are compared in pixels: a text and its margin must not exceed the section. The
    // name column also has to hold the file's icon.
    const int room = details->header()->sectionSize(column);
    const QString heading = model->headerData(column, Qt::Horizontal).toString();
    EXPECT_LE(details->header()->fontMetrics().horizontalAdvance(heading) + 12, room) << heading.toStdString();
    const QString text = model->index(row, column, root).data().toString();
    EXPECT_LE(cells.horizontalAdvance(text) + (column == 0 ? details->iconSize().width() + 12 : 8), room)
        << text.toStdString();
  }
  QListView* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  ASSERT_NE(places, nullptr);
  // The viewport is the width left for the items themselves, without frame or scroll bar.
  for (int r = 0; r < places->model()->rowCount(); ++r) {
    const QString name = places->model()->index(r, 0).data().toString();
    EXPECT_LE(places->fontMetrics().horizontalAdvance(name) + places->iconSize().width() + 12,
              places->viewport()->width())
        << name.toStdString();
  }
}

}  // namespace
