#pragma once
// TFormRaport, "Kontrola tematu": the report of the whole topic's check on
// three pages (repeated point names, slopes, depths). It is made on first
// use and then only hidden; any change of the topic makes its content stale,
// and the next activation (or the menu command) fills it again.

#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <cstdint>

namespace shell {

class Application;

class TFormRaport : public QWidget {
 public:
  // `mainWindow` places the report just below its bar.
  TFormRaport(Application& app, QWidget& mainWindow);
  ~TFormRaport() override;

  // The menu command: refills stale content even when the window is the
  // active one already, then brings it up.
  void OpenOrRefresh();

  // Runs the check when the content is stale.
  void FormActivate();

  std::uint8_t ReportStale = 1;
  QWidget* PanelAll;
  QTabWidget* PageControl1;
  QTableWidget *SGrid1, *SGrid2, *SGrid3;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FormShow();

  Application& app_;
  QWidget& main_;
};

}  // namespace shell
