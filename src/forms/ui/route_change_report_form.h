#pragma once
// The window of the route-change report ("Raport skutków wprowadzonej zmiany
// trasy"): the two segments around the moved point of the profile chosen in
// the list below, their previous and new lengths and the moved records per
// kind. It frees itself when closed; RouteChangeReportWindows makes it again
// on the next report operation.

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "database/services/wait_notice.h"
#include "forms/route_change_report.h"

namespace forms {

class TFormAlert : public QDialog {
 public:
  TFormAlert(const RouteChangeReportModel& report, database::WaitNotice* wait, QWidget* parent = nullptr);

  // The profile list and the row captions from the report.
  void LoadReport();
  // The slot's texts into the table.
  void ShowRouteChangeSlot(int n);
  int SelectedProfile() const;
  void SelectProfile(int n);

  QLabel* Title;
  QLabel* LabelProfil;
  QLabel* Ocena1;
  QLabel* Ocena2;
  QLabel* Odc1;
  QLabel* Odc2;
  QLabel* Dlugosc1;
  QLabel* Dlugosc2;
  QLabel* DL1p;
  QLabel* DL2p;
  QLabel* DL1n;
  QLabel* DL2n;
  std::array<QLabel*, 4> Units{};  // "[m]" after DL1p, DL2p, DL1n, DL2n
  std::array<QLabel*, 7> RowTitles{};
  std::array<QLabel*, 7> FirstCounts{};   // Label1 .. Label7
  std::array<QLabel*, 7> SecondCounts{};  // Label11 .. Label17
  QPushButton* BBOK;
  QGroupBox* RGProfilNr;
  std::vector<QRadioButton*> ProfileButtons;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void RGProfilNrClick();

  const RouteChangeReportModel& report_;
  database::WaitNotice* wait_;
};

// The wait notice as it is when the window shows (the program sets its
// notices after the report exists).
using WaitNoticeSource = std::function<database::WaitNotice*()>;

// The report's window side: makes the window when the report needs it and
// forgets it once the user closed it.
class RouteChangeReportWindows : public RouteChangeReportWindow {
 public:
  RouteChangeReportWindows(const RouteChangeReportModel& report, WaitNoticeSource wait)
      : report_(report), wait_(std::move(wait)) {}
  ~RouteChangeReportWindows() override;
  RouteChangeReportWindows(const RouteChangeReportWindows&) = delete;
  RouteChangeReportWindows& operator=(const RouteChangeReportWindows&) = delete;

  bool WindowExists() override { return !window_.isNull(); }
  void CreateWindow() override;
  void ReportChanged() override;
  void PresentWindow() override;

  TFormAlert* Window() const { return window_.data(); }
  // Told of every window made (the main window closes it by its access
  // rule and brings it to the front over an opened sheet).
  std::function<void(QWidget*)> WindowMade;
  // The main window's open-form rule closes it; opening a data-entry form
  // brings it to the front while it is visible.
  void CloseReport();
  void BringToFrontIfVisible();

 private:
  const RouteChangeReportModel& report_;
  WaitNoticeSource wait_;
  QPointer<TFormAlert> window_;
};

// The report for the whole run with its window, answering through the slot
// it is given (the main window's forms plug) for as long as it lives.
class RouteChangeReportService {
 public:
  RouteChangeReportService(db::Dataset& workProfile, WaitNoticeSource wait, database::RouteChangeReport*& slot);
  ~RouteChangeReportService();
  RouteChangeReportService(const RouteChangeReportService&) = delete;
  RouteChangeReportService& operator=(const RouteChangeReportService&) = delete;

  RouteChangeReportModel& Report() { return report_; }
  RouteChangeReportWindows& Windows() { return windows_; }

 private:
  RouteChangeReportModel report_;
  RouteChangeReportWindows windows_;
  database::RouteChangeReport*& slot_;
};

}  // namespace forms
