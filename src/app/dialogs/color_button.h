// A push button that shows and picks a sheet colour, "Automatic" included.
#pragma once

#include <QPushButton>

#include "model/types.h"

namespace vantor {

class TColorButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TColorButton(QWidget* parent = nullptr);

  TColor Color() const noexcept { return color_; }
  // Shows the colour; emits ColorChanged when it differs from the shown one.
  void SetColor(TColor value);

 signals:
  void ColorChanged(vantor::TColor value);

 private:
  void Choose();
  void UpdateLook();

  TColor color_ = clDefault;
};

}  // namespace vantor
