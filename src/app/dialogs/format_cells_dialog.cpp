/*
 * Builds the Format Cells dialog's six pages, shows the focused cell's style (or the sheet's
 * default style) in their widgets, and records in changes_ each attribute whose widget the user
 * alters; OK passes changes_ to ApplyFormatCellsChanges for the whole view. The loading_ flag
 * keeps the dialog's own widget updates out of changes_: it is true while the constructor builds
 * the pages and runs LoadStyle, and every slot tests it before recording. On the Number page a
 * chosen list item records a built-in format id and a typed code records a code string. Each
 * clears the other, and both refresh the sample.
 */
#include "app/dialogs/format_cells_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <vector>

#include "app/dialogs/color_button.h"
#include "app/exception_guard.h"
#include "model/spreadsheet.h"
#include "model/table_view.h"

namespace vantor {
namespace {

// One entry of the Number page's category combo: a name marked for translation and the built-in
// format ids that the list shows, in this order, when the entry is chosen.
struct TFormatCategory {
  const char* name;
  std::vector<int> ids;
};

// Excel's grouping of the built-in formats.
const std::vector<TFormatCategory>& FormatCategories() {
  // Built once on first use. The combo's row i is categories[i], so CategoryOf and FillFormatList
  // index this vector with combo positions.
  static const std::vector<TFormatCategory> categories = {
      {QT_TRANSLATE_NOOP("TFormatCellsDialog", "General"), {0}},
      {QT_TRANSLATE_NOOP("TFormatCellsDialog", "Number"), {1, 2, 3, 4, 37, 38, 39, 40}},
      {QT_TRANSLATE_NOOP("TFormatCellsDialog", "Currency"), {5, 6, 7, 8}},
      {QT_TRANSLATE_NOOP("TFormatCellsDialog", "Accounting"), {41, 42, 43, 44}},
      {QT_TRANSLATE_NOOP("TFormatCellsDialog", "Date"), {14, 15, 16, 17, 22}},
      {QT_TRANSLATE_NOOP("TFormatCellsDialog", "Time"), {18, 19, 20, 21, 45, 46, 47}},
      {QT_TRANSLATE_NOOP("TFormatCellsDialog", "Percentage"), {9, 10}},
      {QT_TRANSLATE_NOOP("TFormatCellsDialog", "Fraction"), {12, 13}},
      {QT_TRANSLATE_NOOP("TFormatCellsDialog", "Scientific"), {11, 48}},
      {QT_TRANSLATE_NOOP("TFormatCellsDialog", "Text"), {49}},
  };
  return categories;
}

// Returns the position of the first category whose ids contain `id`; for example 22 gives 4 (Date,
// after General, Number, Currency and Accounting). An id found in no list falls back to 0, the
// first category.
int CategoryOf(int id) {
  const auto& categories = FormatCategories();
  for (size_t i = 0; i < categories.size(); ++i)
    for (int member : categories[i].ids)
      if (member == id) return static_cast<int>(i);
  return 0;
}

// Names in the order of the enumerations, whose values are the combo boxes' indexes.
const char* const kAlignHorzNames[kDataAlignHorzCount] = {
    "General", "Left", "Center", "Right", "Fill", "Justify", "Distributed"};
const char* const kAlignVertNames[kDataAlignVertCount] = {"Top", "Center", "Bottom", "Justify",
                                                          "Distributed"};
const char* const kBorderStyleNames[kCellBorderStyleCount] = {"(not set)",
                                                              "Hair",
                                                              "Dotted",
                                                              "Dash Dot Dot",
                                                              "Dash Dot",
                                                              "Dashed",
                                                              "Thin",
                                                              "Medium Dash Dot Dot",
                                                              "Slanted Dash Dot",
                                                              "Medium Dash Dot",
                                                              "Medium Dashed",
                                                              "Medium",
                                                              "Thick",
                                                              "Double",
                                                              "None"};
const char* const kFillStyleNames[kCellFillStyleCount] = {"Solid",
                                                          "75% Gray",
                                                          "50% Gray",
                                                          "25% Gray",
                                                          "12.5% Gray",
                                                          "6.25% Gray",
                                                          "Horizontal Stripe",
                                                          "Vertical Stripe",
                                                          "Reverse Diagonal Stripe",
                                                          "Diagonal Stripe",
                                                          "Diagonal Crosshatch",
                                                          "Thick Diagonal Crosshatch",
                                                          "Thin Horizontal Stripe",
                                                          "Thin Vertical Stripe",
                                                          "Thin Reverse Diagonal Stripe",
                                                          "Thin Diagonal Stripe",
                                                          "Thin Diagonal Crosshatch",
                                                          "Thin Thick Crosshatch"};
// Indexed by the TcxBorder value of each side. The name is both the row label and the suffix of
// that side's widget object names, for example "borderStyleLeft".
const char* const kSideNames[kBorderCount] = {"Left", "Top", "Right", "Bottom"};

// Item i shows items[i] looked up in the "TFormatCellsDialog" translation context, so the combo
// index equals the array index.
QComboBox* NamedCombo(QWidget* parent, const char* name, const char* const* items, int count) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  for (int i = 0; i < count; ++i)
    combo->addItem(QCoreApplication::translate("TFormatCellsDialog", items[i]));
  return combo;
}

QCheckBox* NamedCheck(QWidget* parent, const QString& text, const char* name) {
  auto* check = new QCheckBox(text, parent);
  check->setObjectName(name);
  return check;
}

}  // namespace

// Every page is built before LoadStyle runs, because LoadStyle writes to widgets on all six pages.
// Their slots are connected while loading_ still holds its initial true, so nothing the loading
// emits is recorded.
TFormatCellsDialog::TFormatCellsDialog(QWidget* parent, TSpreadSheetTableView& view)
    : QDialog(parent), view_(view) {
  setObjectName("formatCellsDialog");
  setWindowTitle(tr("Format Cells"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("tabs");
  tabs_->addTab(CreateNumberPage(), tr("Number"));
  tabs_->addTab(CreateAlignmentPage(), tr("Alignment"));
  tabs_->addTab(CreateFontPage(), tr("Font"));
  tabs_->addTab(CreateBorderPage(), tr("Border"));
  tabs_->addTab(CreateFillPage(), tr("Fill"));
  tabs_->addTab(CreateProtectionPage(), tr("Protection"));
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("buttons");
  layout->addWidget(buttons);
  // Accepted goes to the overridden accept, which writes the changes before closing; rejected
  // closes without writing anything.
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormatCellsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  const TSpreadSheetTableViewSelection& selection = view_.Selection();
  // GetCell returns null for a position without a cell; the dialog then shows the sheet's default
  // style instead.
  const TSpreadSheetCell* cell = view_.GetCell(selection.FocusedRow(), selection.FocusedColumn());
  LoadStyle(cell ? *cell->StyleHandle() : *view_.SpreadSheet().CellStyles().DefaultStyle());
  // Cleared only after LoadStyle, so the signals emitted by the loaded values are not taken for
  // user edits. From here on, every widget change lands in changes_.
  loading_ = false;
}

QWidget* TFormatCellsDialog::CreateNumberPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  category_ = new QComboBox(page);
  category_->setObjectName("category");
  // The names are stored untranslated through QT_TRANSLATE_NOOP and are translated here in the
  // dialog's own context.
  for (const TFormatCategory& category : FormatCategories()) category_->addItem(tr(category.name));
  formats_ = new QListWidget(page);
  formats_->setObjectName("formats");
  formatCode_ = new QLineEdit(page);
  formatCode_->setObjectName("formatCode");
  sample_ = new QLabel(page);
  sample_->setObjectName("sample");
  layout->addWidget(new QLabel(tr("&Category:"), page), 0, 0);
  layout->addWidget(category_, 0, 1);
  layout->addWidget(formats_, 1, 0, 1, 2);
  layout->addWidget(new QLabel(tr("&Type:"), page), 2, 0);
  layout->addWidget(formatCode_, 2, 1);
  layout->addWidget(new QLabel(tr("Sample:"), page), 3, 0);
  layout->addWidget(sample_, 3, 1);

  // Refilling the list calls into the number format services. Guarded keeps any exception from
  // crossing Qt's event loop.
  connect(category_, &QComboBox::currentIndexChanged, this,
          [this] { Guarded([&] { FillFormatList(); }); });
  // A null item arrives when FillFormatList clears the list. The loading_ test ignores rows chosen
  // by FillFormatList or LoadStyle.
  connect(formats_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    Guarded([&] {
      if (loading_ || !item) return;
      // Set around setText so that the code edit's textChanged slot does not record the copied
      // code as a typed one and clear the id just chosen.
      loading_ = true;
      formatCode_->setText(item->data(Qt::UserRole + 1).toString());
      loading_ = false;
      // The id is recorded and any typed code is dropped, so only the last choice, list or typing,
      // reaches changes_. For example, choosing id 10 after typing a code leaves FormatCodeID 10
      // and no FormatCode.
      changes_.FormatCodeID = item->data(Qt::UserRole).toInt();
      changes_.FormatCode.reset();
      UpdateSample();
    });
  });
  connect(formatCode_, &QLineEdit::textChanged, this, [this](const QString& text) {
    Guarded([&] {
      // During loading, including the copy made by the list slot, the text is shown but not
      // recorded. The sample still follows it.
      if (!loading_) {
        changes_.FormatCode = text.toStdString();
        changes_.FormatCodeID.reset();
      }
      UpdateSample();
    });
  });
  return page;
}

void TFormatCellsDialog::FillFormatList() {
  // Saved and restored rather than reset to false, because LoadStyle calls this while loading.
  // Clearing it there would let LoadStyle's later widget updates count as user edits.
  const bool wasLoading = loading_;
  loading_ = true;
  formats_->clear();
  const int index = category_->currentIndex();
  // An empty combo reports -1, which leaves the list empty.
  if (index >= 0) {
    const TSpreadSheetCustomFormatSettings& settings = view_.SpreadSheet().FormatSettings();
    for (int id : FormatCategories()[static_cast<size_t>(index)].ids) {
      // Each code comes from BuiltInCode with the sheet's format settings. The item keeps the id
      // in UserRole and the same code in UserRole + 1, which the list slot copies into the code
      // edit.
      const QString code = QString::fromStdString(NumberFormatServices().BuiltInCode(id, settings));
      auto* item = new QListWidgetItem(code, formats_);
      item->setData(Qt::UserRole, id);
      item->setData(Qt::UserRole + 1, code);
    }
  }
  loading_ = wasLoading;
}

// Formats the focused cell's current value with the code in the edit. The sample is empty when
// there is no cell, when the cell is empty, or when compiling or formatting throws a
// std::exception.
void TFormatCellsDialog::UpdateSample() {
  const TSpreadSheetTableViewSelection& selection = view_.Selection();
  const TSpreadSheetCell* cell = view_.GetCell(selection.FocusedRow(), selection.FocusedColumn());
  QString text;
  if (cell && !cell->IsEmpty()) {
    // -1 when no built-in format has been chosen in this session, as before any choice or after
    // typing a code. Compile receives the edited text together with this id.
    const int id = changes_.FormatCodeID.value_or(-1);
    try {
      const auto format = NumberFormatServices().Compile(formatCode_->text().toStdString(), id);
      TSpreadSheetNumberFormatResult result;
      format->Format(cell->AsVariant(), cell->DataType(), view_.SpreadSheet().FormatSettings(),
                     result);
      text = QString::fromStdString(result.Text);
    } catch (const std::exception&) {
      // A code that is still being typed shows no sample rather than an error box per key.
      text.clear();
    }
  }
  sample_->setText(text);
}

// Each slot records its value only outside loading. The combo slots also skip index -1, which a
// QComboBox reports when it has no current item, so no out-of-range value is cast to the enums.
QWidget* TFormatCellsDialog::CreateAlignmentPage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  alignHorz_ = NamedCombo(page, "alignHorz", kAlignHorzNames, kDataAlignHorzCount);
  alignVert_ = NamedCombo(page, "alignVert", kAlignVertNames, kDataAlignVertCount);
  indent_ = new QSpinBox(page);
  indent_->setObjectName("indent");
  indent_->setRange(0, kMaxAlignHorzIndent);
  wordWrap_ = NamedCheck(page, tr("&Wrap text"), "wordWrap");
  shrinkToFit_ = NamedCheck(page, tr("Shrin&k to fit"), "shrinkToFit");
  rotation_ = new QSpinBox(page);
  rotation_->setObjectName("rotation");
  rotation_->setRange(-90, 90);
  rotation_->setSuffix(tr(" degrees"));
  layout->addRow(tr("&Horizontal:"), alignHorz_);
  layout->addRow(tr("&Vertical:"), alignVert_);
  layout->addRow(tr("&Indent:"), indent_);
  layout->addRow(wordWrap_);
  layout->addRow(shrinkToFit_);
  layout->addRow(tr("&Orientation:"), rotation_);

  connect(alignHorz_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!loading_ && index >= 0) changes_.AlignHorz = static_cast<TSpreadSheetDataAlignHorz>(index);
  });
  connect(alignVert_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!loading_ && index >= 0) changes_.AlignVert = static_cast<TSpreadSheetDataAlignVert>(index);
  });
  connect(indent_, &QSpinBox::valueChanged, this, [this](int value) {
    if (!loading_) changes_.AlignHorzIndent = value;
  });
  connect(wordWrap_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) changes_.WordWrap = on;
  });
  connect(shrinkToFit_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) changes_.ShrinkToFit = on;
  });
  connect(rotation_, &QSpinBox::valueChanged, this, [this](int value) {
    if (!loading_) changes_.Rotation = value;
  });
  return page;
}

QWidget* TFormatCellsDialog::CreateFontPage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  fontName_ = new QComboBox(page);
  fontName_->setObjectName("fontName");
  fontName_->setEditable(true);
  // Editable so that setCurrentText in LoadStyle can show a font name that is not among the
  // installed families, and so that the user can type one.
  fontName_->addItems(QFontDatabase::families());
  fontSize_ = new QSpinBox(page);
  fontSize_->setObjectName("fontSize");
  // QSpinBox clamps a loaded size outside 1..409. The clamp happens while loading, so it is not
  // recorded.
  fontSize_->setRange(1, 409);
  bold_ = NamedCheck(page, tr("&Bold"), "bold");
  italic_ = NamedCheck(page, tr("&Italic"), "italic");
  underline_ = NamedCheck(page, tr("&Underline"), "underline");
  strikeOut_ = NamedCheck(page, tr("Stri&kethrough"), "strikeOut");
  fontColor_ = AddColorButton("fontColor");
  layout->addRow(tr("&Font:"), fontName_);
  layout->addRow(tr("&Size:"), fontSize_);
  layout->addRow(bold_);
  layout->addRow(italic_);
  layout->addRow(underline_);
  layout->addRow(strikeOut_);
  layout->addRow(tr("&Color:"), fontColor_);

  connect(fontName_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    // Blank text is ignored, so emptying the box keeps whatever name was recorded before, if any.
    // Recorded names have their surrounding spaces trimmed.
    if (!loading_ && !text.trimmed().isEmpty()) changes_.FontName = text.trimmed().toStdString();
  });
  connect(fontSize_, &QSpinBox::valueChanged, this, [this](int value) {
    if (!loading_) changes_.FontSize = value;
  });
  connect(bold_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) changes_.Bold = on;
  });
  connect(italic_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) changes_.Italic = on;
  });
  connect(underline_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) changes_.Underline = on;
  });
  connect(strikeOut_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) changes_.StrikeOut = on;
  });
  connect(fontColor_, &TColorButton::ColorChanged, this, [this](TColor color) {
    if (!loading_) changes_.FontColor = color;
  });
  return page;
}

QWidget* TFormatCellsDialog::CreateBorderPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  auto* none = new QPushButton(tr("&None"), page);
  none->setObjectName("borderNone");
  auto* outline = new QPushButton(tr("&Outline"), page);
  outline->setObjectName("borderOutline");
  layout->addWidget(none, 0, 1);
  layout->addWidget(outline, 0, 2);
  // One row per side under the buttons' row 0, so row = side + 1 relies on the side values running
  // from 0. The object names get the side's suffix after creation, for example "borderColorTop".
  for (TcxBorder side : kAllBorders) {
    const QString suffix = QString::fromLatin1(kSideNames[side]);
    borderStyle_[side] = NamedCombo(page, "", kBorderStyleNames, kCellBorderStyleCount);
    borderStyle_[side]->setObjectName("borderStyle" + suffix);
    borderColor_[side] = AddColorButton("");
    borderColor_[side]->setObjectName("borderColor" + suffix);
    const int row = side + 1;
    layout->addWidget(new QLabel(tr(kSideNames[side]), page), row, 0);
    layout->addWidget(borderStyle_[side], row, 1);
    layout->addWidget(borderColor_[side], row, 2);
    // side is captured by value, so each slot writes the array entry of its own side.
    connect(borderStyle_[side], &QComboBox::currentIndexChanged, this, [this, side](int index) {
      if (!loading_ && index >= 0)
        changes_.BorderStyle[side] = static_cast<TSpreadSheetCellBorderStyle>(index);
    });
    connect(borderColor_[side], &TColorButton::ColorChanged, this, [this, side](TColor color) {
      if (!loading_) changes_.BorderColor[side] = color;
    });
  }
  // The stretch row after the last side keeps the rows packed at the top.
  layout->setRowStretch(kBorderCount + 1, 1);
  // None sets every side to sscbsDefault, and Outline sets every side to sscbsThin.
  connect(none, &QPushButton::clicked, this, [this] { SetAllBorders(sscbsDefault); });
  connect(outline, &QPushButton::clicked, this, [this] { SetAllBorders(sscbsThin); });
  return page;
}

// Each side's combo index is set to the style's enum value. When the index differs, the combo slot
// also records it, since loading_ is false after construction.
void TFormatCellsDialog::SetAllBorders(TSpreadSheetCellBorderStyle style) {
  for (TcxBorder side : kAllBorders) {
    borderStyle_[side]->setCurrentIndex(style);
    // Chosen again on purpose: a side that already shows the style is still a change.
    changes_.BorderStyle[side] = style;
  }
}

QWidget* TFormatCellsDialog::CreateFillPage() {
  auto* page = new QWidget;
  auto* layout = new QFormLayout(page);
  fillStyle_ = NamedCombo(page, "fillStyle", kFillStyleNames, kCellFillStyleCount);
  backgroundColor_ = AddColorButton("backgroundColor");
  patternColor_ = AddColorButton("patternColor");
  layout->addRow(tr("Pattern &style:"), fillStyle_);
  layout->addRow(tr("&Background color:"), backgroundColor_);
  layout->addRow(tr("&Pattern color:"), patternColor_);
  connect(fillStyle_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!loading_ && index >= 0) changes_.FillStyle = static_cast<TSpreadSheetCellFillStyle>(index);
  });
  connect(backgroundColor_, &TColorButton::ColorChanged, this, [this](TColor color) {
    if (!loading_) changes_.BackgroundColor = color;
  });
  connect(patternColor_, &TColorButton::ColorChanged, this, [this](TColor color) {
    if (!loading_) changes_.PatternColor = color;
  });
  return page;
}

QWidget* TFormatCellsDialog::CreateProtectionPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  locked_ = NamedCheck(page, tr("&Locked"), "locked");
  hidden_ = NamedCheck(page, tr("H&idden"), "hidden");
  layout->addWidget(locked_);
  layout->addWidget(hidden_);
  layout->addWidget(new QLabel(
      tr("Locking cells or hiding formulas has no effect until the sheet is protected."), page));
  layout->addStretch();
  connect(locked_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) changes_.Locked = on;
  });
  connect(hidden_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) changes_.Hidden = on;
  });
  return page;
}

// The button is parented to the dialog. Adding it to a page's layout afterwards reparents it to
// that page.
TColorButton* TFormatCellsDialog::AddColorButton(const char* name) {
  auto* button = new TColorButton(this);
  button->setObjectName(name);
  return button;
}

// Relies on loading_ being true, as it is in the constructor, so none of the signals these setters
// emit reach changes_.
void TFormatCellsDialog::LoadStyle(const TSpreadSheetCellStyleHandle& style) {
  const TSpreadSheetFormatHandle& format = *style.DataFormat();
  // Setting the category may already refill the list through the combo slot, but not when that
  // index is already current (0 after construction). That is why FillFormatList is called
  // explicitly.
  category_->setCurrentIndex(CategoryOf(format.FormatCodeID()));
  FillFormatList();
  // Selects the row holding the style's built-in id if the category lists it; otherwise no row is
  // current.
  for (int row = 0; row < formats_->count(); ++row)
    if (formats_->item(row)->data(Qt::UserRole).toInt() == format.FormatCodeID())
      formats_->setCurrentRow(row);
  // The list slot ignores the row chosen above while loading, so the edit is filled here with the
  // style's own code.
  formatCode_->setText(QString::fromStdString(format.FormatCode()));
  // Called directly in case setText emits no textChanged, so the sample still shows the loaded
  // format.
  UpdateSample();

  alignHorz_->setCurrentIndex(style.AlignHorz());
  alignVert_->setCurrentIndex(style.AlignVert());
  indent_->setValue(style.AlignHorzIndent());
  wordWrap_->setChecked(style.WordWrap());
  // Shrink to fit, like locked and hidden below, is read from the style's state set.
  shrinkToFit_->setChecked(style.States().Contains(csShrinkToFit));
  rotation_->setValue(style.Rotation());

  const TSpreadSheetFontHandle& font = *style.Font();
  fontName_->setCurrentText(QString::fromStdString(font.Name()));
  fontSize_->setValue(font.Size());
  bold_->setChecked(font.Style().Contains(fsBold));
  italic_->setChecked(font.Style().Contains(fsItalic));
  underline_->setChecked(font.Style().Contains(fsUnderline));
  strikeOut_->setChecked(font.Style().Contains(fsStrikeOut));
  fontColor_->SetColor(font.Color());

  for (TcxBorder side : kAllBorders) {
    borderStyle_[side]->setCurrentIndex(style.Borders()->BorderStyle(side));
    borderColor_[side]->SetColor(style.Borders()->BorderColor(side));
  }

  fillStyle_->setCurrentIndex(style.Brush()->Style());
  backgroundColor_->SetColor(style.Brush()->BackgroundColor());
  // The pattern color is the brush's foreground color.
  patternColor_->SetColor(style.Brush()->ForegroundColor());

  locked_->setChecked(style.States().Contains(csLocked));
  hidden_->setChecked(style.States().Contains(csHidden));
}

void TFormatCellsDialog::accept() {
  // If ApplyFormatCellsChanges throws, QDialog::accept is skipped and HandleException reports the
  // error. changes_ stays as it was, so OK can be pressed again.
  Guarded([&] {
    ApplyFormatCellsChanges(view_, changes_);
    QDialog::accept();
  });
}

// The dialog lives on the stack for the modal loop. Accepted is reached only through accept, after
// the changes were written.
bool ExecuteFormatCellsDialog(QWidget* parent, TSpreadSheetTableView& view) {
  TFormatCellsDialog dialog(parent, view);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vantor
