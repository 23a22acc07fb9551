// The XML parts the packed writers build: a small tree of named nodes with ordered attributes
// and text, saved as a UTF-8 document that declares itself standalone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor {

class TXmlWriter;
class TSpreadSheetXMLDocument;

class TSpreadSheetXMLNode {
 public:
  TSpreadSheetXMLNode(std::string name, TSpreadSheetXMLDocument* document)
      : name_(std::move(name)), document_(document) {}

  const std::string& Name() const noexcept { return name_; }
  TSpreadSheetXMLNode& AddChild(std::string name);
  const std::vector<std::unique_ptr<TSpreadSheetXMLNode>>& Children() const noexcept {
    return children_;
  }

  // Sets or replaces an attribute; attributes keep the order they were first set in.
  void SetAttribute(std::string_view name, std::string value);
  void RemoveAttribute(std::string_view name);
  const std::string* GetAttribute(std::string_view name) const;

  // A text longer than a file can hold (32767 UTF-16 code units) is cut without splitting a
  // character; the result tells whether it was. "xml:space" is set to "preserve" when the text
  // needs it and removed otherwise.
  bool SetText(std::string_view text);
  const std::string& Text() const noexcept { return text_; }

  void Write(TXmlWriter& writer) const;

 private:
  std::string name_;
  TSpreadSheetXMLDocument* document_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::string text_;
  std::vector<std::unique_ptr<TSpreadSheetXMLNode>> children_;
};

class TSpreadSheetXMLDocument {
 public:
  explicit TSpreadSheetXMLDocument(std::string rootName) : root_(std::move(rootName), this) {}
  TSpreadSheetXMLDocument(const TSpreadSheetXMLDocument&) = delete;
  TSpreadSheetXMLDocument& operator=(const TSpreadSheetXMLDocument&) = delete;
  TSpreadSheetXMLNode& Root() noexcept { return root_; }
  const TSpreadSheetXMLNode& Root() const noexcept { return root_; }
  // The document with its declaration (standalone "yes").
  std::string SaveToString() const;
  // How many texts were cut to fit.
  int TruncatedTextCount() const noexcept { return truncatedTextCount_; }

 private:
  friend class TSpreadSheetXMLNode;
  TSpreadSheetXMLNode root_;
  int truncatedTextCount_ = 0;
};

}  // namespace vantor
