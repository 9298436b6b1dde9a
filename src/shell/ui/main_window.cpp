#include "shell/ui/main_window.h"

#include "database/number_text.h"
#include "shell/application.h"

namespace shell {

TFormMain::TFormMain(Application& app) : app_(app) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QString::fromStdString(app_.programTitle));
  resize(1024, 700);
  // The number texts follow the user's locale from the start.
  database::RefreshDecimalSeparatorChar();
}

void TFormMain::BringToFront() {
  if (isMinimized()) showNormal();
  if (!isVisible()) show();
  raise();
  activateWindow();
}

}  // namespace shell
