/*
 * Turns the text of a filter into a tree of comparisons joined by and, or and not, and tests
 * records against that tree. The lexer splits the whole text into tokens first; the parser then
 * descends through them by precedence, resolving field names to indexes as it goes, so that no
 * name is looked up while records are tested. Malformed text and unknown fields end the parse with
 * an EngineError. Matching walks the tree for one record at a time and changes nothing in it, for
 * plain and packed records alike.
 */
#include "platform/db/filter_expression.h"

#include <cctype>
#include <optional>
#include <vector>

#include "platform/db/engine_error.h"
#include "platform/db/value_compare.h"

namespace db {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, And, Or, Not };

// One side of a comparison. With `field` left at -1 and `constant` untouched it stands for the
// literal null, which is how the parser returns that word. The view of a constant points into this
// operand, so the tree must outlive it.
struct Operand {
  int field = -1;  // >= 0: a field of the record
  Value constant;
  bool asciiText = false;  // the constant is a text of ASCII bytes only
  // Read where it lies: a filter looks at every record a cursor passes.
  ValueView of(const Record& r) const {
    if (field < 0) return constant.view();
    // A record with fewer fields than the index asks for yields an empty view instead of a read
    // past its end.
    return static_cast<std::size_t>(field) < r.size() ? r[static_cast<std::size_t>(field)].view() : ValueView{};
  }
  ValueView of(const PackedRecord& r) const {
    if (field < 0) return constant.view();
    return r.view(static_cast<std::size_t>(field));
  }
};

// Either a comparison, using `left` and `right`, or a junction, using `a` and `b`; `op` decides
// which pair counts. Not has only `a`, and its `b` stays null.
struct FilterExpression::Node {
  Op op = Op::Eq;
  Operand left, right;                       // comparisons
  std::unique_ptr<Node> a, b;                // and / or / not
};

namespace {

struct Token {
  enum Kind { End, Name, Text, Number, LParen, RParen, Cmp } kind = End;
  std::string text;
  Op op = Op::Eq;
};

[[noreturn]] void syntaxError(std::string_view source, const std::string& why) {
  throw EngineError("Filter expression incorrectly terminated or invalid: " + why + " in \"" +
                    std::string(source) + "\"");
}

class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  // The list always ends with one End token, even for empty text; the parser relies on it to stop
  // without checking bounds.
  std::vector<Token> all() {
    std::vector<Token> out;
    for (;;) {
      Token t = next();
      out.push_back(t);
      if (t.kind == Token::End) return out;
    }
  }

 private:
  // Words such as and, or, not and null come out as plain names; the parser tells them apart by
  // where they stand.
  Token next() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    Token t;
    if (i_ >= s_.size()) return t;
    const char c = s_[i_];
    if (c == '(') { ++i_; t.kind = Token::LParen; return t; }
    if (c == ')') { ++i_; t.kind = Token::RParen; return t; }
    if (c == '=' || c == '<' || c == '>') {
      t.kind = Token::Cmp;
      ++i_;
      // The second character is joined only when it follows at once: "<>" is one token, while "<
      // >" gives Lt and then Gt, which the parser refuses for want of a value.
      const char d = i_ < s_.size() ? s_[i_] : '\0';
      if (c == '=') t.op = Op::Eq;
      else if (c == '<' && d == '>') { t.op = Op::Ne; ++i_; }
      else if (c == '<' && d == '=') { t.op = Op::Le; ++i_; }
      else if (c == '>' && d == '=') { t.op = Op::Ge; ++i_; }
      else t.op = c == '<' ? Op::Lt : Op::Gt;
      return t;
    }
    if (c == '\'' || c == '"') {
      ++i_;
      t.kind = Token::Text;
      for (;;) {
        if (i_ >= s_.size()) syntaxError(s_, "unterminated text");
        if (s_[i_] == c) {
          // A doubled quote stands for one quote in the text: 'it''s' reads as it's. The other
          // kind of quote needs no doubling.
          if (i_ + 1 < s_.size() && s_[i_ + 1] == c) { t.text += c; i_ += 2; continue; }
          ++i_;
          break;
        }
        t.text += s_[i_++];
      }
      return t;
    }
    if (c == '[') {
      const auto close = s_.find(']', i_);
      if (close == std::string_view::npos) syntaxError(s_, "missing ]");
      t.kind = Token::Name;
      t.text = std::string(s_.substr(i_ + 1, close - i_ - 1));
      i_ = close + 1;
      return t;
    }
    // A sign belongs to a number only when a digit or a point follows directly; there is no
    // arithmetic, so a lone sign is an unexpected character.
    const bool sign = (c == '-' || c == '+') && i_ + 1 < s_.size() &&
                      (std::isdigit(static_cast<unsigned char>(s_[i_ + 1])) || s_[i_ + 1] == '.');
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || sign) {
      const std::size_t start = i_++;
      while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) ++i_;
      t.kind = Token::Number;
      t.text = std::string(s_.substr(start, i_ - start));
      return t;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const std::size_t start = i_;
      while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_')) ++i_;
      t.kind = Token::Name;
      t.text = std::string(s_.substr(start, i_ - start));
      return t;
    }
    syntaxError(s_, std::string("unexpected character '") + c + "'");
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

class Parser {
 public:
  // `resolve` is kept by reference and must outlive the parser.
  Parser(std::string_view source, std::vector<Token> tokens, const FilterExpression::FieldResolver& resolve)
      : source_(source), tokens_(std::move(tokens)), resolve_(resolve) {}

  std::unique_ptr<FilterExpression::Node> parseAll() {
    auto n = parseOr();
    // Whatever is left after a complete expression is an error, so "a = 1 b" is refused rather
    // than cut short.
    if (peek().kind != Token::End) syntaxError(source_, "unexpected '" + peek().text + "'");
    return n;
  }

 private:
  using NodePtr = std::unique_ptr<FilterExpression::Node>;

  const Token& peek() const { return tokens_[pos_]; }
  // Stays on the End token once there, which keeps peek() within the list however often this is
  // called.
  Token take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
  bool keyword(const char* word) const { return peek().kind == Token::Name && sameName(peek().text, word); }

  NodePtr joined(Op op, NodePtr a, NodePtr b) {
    auto n = std::make_unique<FilterExpression::Node>();
    n->op = op;
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
  }

  // Or binds loosest, then and, then not: "a = 1 or b = 2 and not c = 3" groups as a = 1 or (b = 2
  // and (not c = 3)). Equal operators group from the left.
  NodePtr parseOr() {
    auto n = parseAnd();
    while (keyword("or")) { take(); n = joined(Op::Or, std::move(n), parseAnd()); }
    return n;
  }
  NodePtr parseAnd() {
    auto n = parseNot();
    while (keyword("and")) { take(); n = joined(Op::And, std::move(n), parseNot()); }
    return n;
  }
  NodePtr parseNot() {
    if (keyword("not")) { take(); return joined(Op::Not, parseNot(), nullptr); }
    return parsePrimary();
  }
  // Parentheses enclose a whole condition, not a value: "(a) = 1" fails with "comparison
  // expected".
  NodePtr parsePrimary() {
    if (peek().kind == Token::LParen) {
      take();
      auto n = parseOr();
      if (peek().kind != Token::RParen) syntaxError(source_, "missing )");
      take();
      return n;
    }
    auto n = std::make_unique<FilterExpression::Node>();
    n->left = operand();
    if (peek().kind != Token::Cmp) syntaxError(source_, "comparison expected");
    n->op = take().op;
    n->right = operand();
    return n;
  }
  Operand operand() {
    Token t = take();
    Operand o;
    switch (t.kind) {
      case Token::Name:
        if (sameName(t.text, "null")) return o;
        o.field = resolve_(t.text);
        if (o.field < 0) throw EngineError("Field '" + t.text + "' not found");
        return o;
      case Token::Text:
        o.asciiText = isAscii(t.text);
        o.constant = Value::text(t.text);
        return o;
      case Token::Number:
        // The integer reading is tried first, so 12 becomes an integer and 1.5 a floating number.
        if (auto i = parseIntegerText(t.text)) o.constant = Value::integer(*i);
        else if (auto d = parseFloatText(t.text)) o.constant = Value::number(*d);
        else syntaxError(source_, "bad number '" + t.text + "'");
        return o;
      default:
        syntaxError(source_, "value expected");
    }
  }

  std::string_view source_;
  std::vector<Token> tokens_;
  const FilterExpression::FieldResolver& resolve_;
  std::size_t pos_ = 0;
};

// Whether a text field holds a text constant, where the bytes decide it:
// equal bytes are equal texts, and ASCII texts that differ differ in any code
// page. The cursors' filters are such comparisons, made for every record a
// cursor passes.
template <class R>
std::optional<bool> holdsText(const FilterExpression::Node& n, const R& r) {
  // The constant may stand on either side; equality is symmetric, so the sides can be swapped
  // here.
  const bool fieldLeft = n.left.field >= 0;
  const Operand& field = fieldLeft ? n.left : n.right;
  const Operand& constant = fieldLeft ? n.right : n.left;
  // Two fields, two constants, null or a number leave the decision to the general comparison.
  if (field.field < 0 || constant.field >= 0 || !constant.asciiText) return std::nullopt;
  const ValueView v = field.of(r);
  if (!v.isText()) return std::nullopt;
  if (v.text == constant.constant.asTextRaw()) return true;
  if (isAscii(v.text)) return false;
  // The bytes differ and the field has bytes beyond ASCII, so they alone do not settle it.
  return std::nullopt;
}

template <class R>
bool evaluate(const FilterExpression::Node& n, const R& r) {
  switch (n.op) {
    case Op::And: return evaluate(*n.a, r) && evaluate(*n.b, r);
    case Op::Or: return evaluate(*n.a, r) || evaluate(*n.b, r);
    case Op::Not: return !evaluate(*n.a, r);
    case Op::Eq:
    case Op::Ne:
      // For a field holding Rome and the constant 'Roma', `holds` is false: Eq yields false and Ne
      // true.
      if (const std::optional<bool> holds = holdsText(n, r)) return *holds == (n.op == Op::Eq);
      break;
    default: break;
  }
  const auto c = compareForFilter(n.left.of(r), n.right.of(r));
  // Values that cannot be compared satisfy only "<>". A not around such a comparison still inverts
  // it, so not (a < 1) is then true.
  if (!c) return n.op == Op::Ne;
  switch (n.op) {
    case Op::Eq: return *c == 0;
    case Op::Ne: return *c != 0;
    case Op::Lt: return *c < 0;
    case Op::Le: return *c <= 0;
    case Op::Gt: return *c > 0;
    case Op::Ge: return *c >= 0;
    default: return false;
  }
}

}  // namespace

FilterExpression::FilterExpression(std::unique_ptr<Node> root) : root_(std::move(root)) {}
// The special members are defined here, where Node is complete, because unique_ptr needs the full
// type to delete it.
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;
FilterExpression::~FilterExpression() = default;

FilterExpression FilterExpression::parse(std::string_view text, const FieldResolver& resolve) {
  Parser p(text, Lexer(text).all(), resolve);
  return FilterExpression(p.parseAll());
}

// An expression without a tree, such as one moved from, lets every record pass.
bool FilterExpression::matches(const Record& record) const { return root_ ? evaluate(*root_, record) : true; }
bool FilterExpression::matches(const PackedRecord& record) const {
  return root_ ? evaluate(*root_, record) : true;
}

}  // namespace db
