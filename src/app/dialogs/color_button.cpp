/*
 * A push button with a drop-down menu that shows and edits a TColor, with clDefault shown as
 * Automatic. SetColor is the only place the colour changes: it repaints the button through
 * UpdateLook and emits ColorChanged. The menu's two actions lead to SetColor, either directly or
 * through a colour dialog.
 */
#include "app/dialogs/color_button.h"

#include <QColorDialog>
#include <QMenu>
#include <QPixmap>

#include "app/exception_guard.h"

namespace vantor {
namespace {

// TColor keeps red in the low byte.
QColor ToQColor(TColor value) {
  // For example, 0x0000FF gives red 255 with green and blue 0.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) {
  return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8) |
         (static_cast<TColor>(color.blue()) << 16);
}

}  // namespace

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
  auto* menu = new QMenu(this);
  menu->addAction(tr("Automatic"), this, [this] { Guarded([&] { SetColor(clDefault); }); });
  menu->addAction(tr("More Colors..."), this, [this] { Guarded([&] { Choose(); }); });
  setMenu(menu);
  UpdateLook();
}

void TColorButton::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  UpdateLook();
  emit ColorChanged(value);
}

void TColorButton::Choose() {
  // Automatic has no colour of its own, so the dialog opens on black.
  const QColor initial = color_ == clDefault ? QColor(Qt::black) : ToQColor(color_);
  const QColor chosen = QColorDialog::getColor(initial, this);
  if (chosen.isValid()) SetColor(FromQColor(chosen));
}

void TColorButton::UpdateLook() {
  if (color_ == clDefault) {
    setIcon(QIcon());
    setText(tr("Automatic"));
    return;
  }
  QPixmap swatch(16, 16);
  swatch.fill(ToQColor(color_));
  setIcon(QIcon(swatch));
  setText(QColor(ToQColor(color_)).name());
}

}  // namespace vantor
