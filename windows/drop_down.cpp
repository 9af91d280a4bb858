#include "windows/drop_down.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

constexpr char kDropDownProperty[] = "kanaruDropDown";

// The application's style, answering for the marked lists that they open as lists below the field.
// A style answers that rather than a style sheet or a style per list: either of those costs each
// list its popup, built at once, and a relayout.
class DropDownStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup && widget && widget->property(kDropDownProperty).toBool()) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

namespace kanaru {

void DropDownRows(QComboBox* list, int rows) {
  list->setMaxVisibleItems(rows);
  list->setProperty(kDropDownProperty, true);
  // The application takes the style once, over a new instance of the style it had (the style it
  // replaces is deleted with it), before most widgets are polished.
  if (!dynamic_cast<DropDownStyle*>(QApplication::style()))
    QApplication::setStyle(new DropDownStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace kanaru
