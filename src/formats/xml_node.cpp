/*
 * Builds and saves a small XML tree: each node owns its children through unique_ptr and keeps its
 * attributes in a vector in first-set order, and the document owns the root. SetText bounds the
 * text's length, keeps "xml:space" in step with it, and counts cut texts on the owning document.
 * Saving writes the declaration, then for each node, depth first, its start tag, attributes, text,
 * children and end tag.
 */
#include "formats/xml_node.h"

#include <algorithm>

#include "platform/xml_writer.h"

namespace vantor {

namespace {
constexpr size_t kMaxXmlTextLength = 32767;
}

TSpreadSheetXMLNode& TSpreadSheetXMLNode::AddChild(std::string name) {
  // Children share their parent's document pointer, so text cut anywhere in the tree is counted on
  // the same document.
  children_.push_back(std::make_unique<TSpreadSheetXMLNode>(std::move(name), document_));
  return *children_.back();
}

void TSpreadSheetXMLNode::SetAttribute(std::string_view name, std::string value) {
  for (auto& attribute : attributes_) {
    if (attribute.first == name) {
      // Replacing a value keeps the attribute at its first position.
      attribute.second = std::move(value);
      return;
    }
  }
  attributes_.emplace_back(std::string(name), std::move(value));
}

void TSpreadSheetXMLNode::RemoveAttribute(std::string_view name) {
  std::erase_if(attributes_, [&](const auto& attribute) { return attribute.first == name; });
}

const std::string* TSpreadSheetXMLNode::GetAttribute(std::string_view name) const {
  for (const auto& attribute : attributes_)
    if (attribute.first == name) return &attribute.second;
  return nullptr;
}

bool TSpreadSheetXMLNode::SetText(std::string_view text) {
  auto [limited, truncated] = LimitXmlText(text, kMaxXmlTextLength);
  text_ = std::move(limited);
  // document_ may be null for a node built outside a document; its cuts are then not counted
  // anywhere.
  if (truncated && document_) ++document_->truncatedTextCount_;
  if (NeedsSpacePreserve(text_))
    SetAttribute("xml:space", "preserve");
  else
    RemoveAttribute("xml:space");
  return truncated;
}

void TSpreadSheetXMLNode::Write(TXmlWriter& writer) const {
  writer.StartElement(name_);
  for (const auto& [name, value] : attributes_) writer.Attribute(name, value);
  // Text is written before any children, so a node's text always precedes its child elements.
  if (!text_.empty()) writer.Text(text_);
  for (const auto& child : children_) child->Write(writer);
  writer.EndElement();
}

std::string TSpreadSheetXMLDocument::SaveToString() const {
  TXmlWriter writer;
  writer.Declaration(true);
  root_.Write(writer);
  return writer.Take();
}

}  // namespace vantor
