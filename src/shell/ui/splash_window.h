#pragma once
// The splash window shown while the start-up creates the data modules and
// forms: program name, version tag and a progress strip, on a panel that
// fills the borderless window in the middle of the screen.

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace shell {

// The 217 x 3 pixel progress strip.
class SplashProgressBox : public QWidget {
 public:
  explicit SplashProgressBox(QWidget* parent);
  void SetPixel(int column, int row, QColor colour);
  QColor PixelAt(int column, int row) const { return strip_.pixelColor(column, row); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage strip_;
};

class TFormLoad : public QWidget {
 public:
  TFormLoad();

  // The start-up's splash: it frees itself when it is closed, and a guarded
  // pointer to it becomes empty.
  static TFormLoad* CreateForStartup();

  // Paints the next 11 columns of the progress strip in the colour.
  void DrawSplashProgress(QColor colour);
  int progressColumn() const { return progressColumn_; }
  void ResetProgress() { progressColumn_ = 0; }

  // Version tag and program name, after the main window exists.
  void FillSplashTexts(const QString& programName, const QString& versionTag);

  QFrame* Panel1;       // fills the client area; the controls stand on it
  QLabel* Label1;       // large program title
  QLabel* Label2;       // program name + " 7"
  QLabel* LabelWersja;  // version tag
  QFrame* Bevel1;
  QFrame* Bevel2;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label3;
  QLabel* LabelBar;     // "Trwa uruchamianie programu ..."
  SplashProgressBox* PBox;

 protected:
  // FormActivate: the window paints itself at once.
  void changeEvent(QEvent* event) override;

 private:
  int progressColumn_ = 0;
};

}  // namespace shell
