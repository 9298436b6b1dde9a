#pragma once
// A picture of the whole screen for a look under Xvfb: taken with
// ImageMagick's import once the windows have drawn what the events before
// asked of them.

#include <string>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QTest>

namespace main_form_test {

// Into `folder`/`name`.png; false when import failed.
inline bool ShotOfTheScreen(const char* folder, const std::string& name) {
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(20);
  }
  return QProcess::execute(QStringLiteral("import"),
                           {QStringLiteral("-window"), QStringLiteral("root"),
                            QString::fromUtf8(folder) + "/" + QString::fromStdString(name) + ".png"}) == 0;
}

}  // namespace main_form_test
