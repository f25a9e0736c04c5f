/*
 * Turns a pickle byte stream into a ValueTree: texts, lists and dictionaries live in the tree's
 * own vectors and are referred to by Values holding a kind and an index, while integers and
 * booleans carry their number inline. parse builds a Parser, whose run loop checks the PROTO
 * header and then feeds each opcode to step until STOP makes the top of the stack the tree's root.
 * step works on a value stack fenced by open MARKs, a memo indexed as CPython indexes it, and
 * per-container depth counts that cap nesting at the caller's maxDepth. Every refusal comes back
 * as a plain-words reason set through fail.
 */
#include "objectstream/ValueTree.h"

#include "core/Utf8.h"
#include "objectstream/Opcodes.h"

#include <unordered_map>

namespace objectstream::detail {

// The final return covers a kind value outside the enumeration, which the switch does not list.
const char* describe(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Text: return "a text";
    case Value::Kind::Integer: return "an integer";
    case Value::Kind::Boolean: return "a boolean";
    case Value::Kind::List: return "a list";
    case Value::Kind::Dict: return "a dictionary";
    }
    return "a value";
}

namespace {

// One shared message for each case where a length or an opcode runs past the end of the data.
const QString truncated = QStringLiteral("the file ends before the stream is complete");

// Reads `bytes` bytes as an unsigned little-endian number, so bytes 0x34 0x12 give 0x1234; callers
// pass 1 to 8, which keeps every shift within 64 bits.
std::uint64_t littleEndian(const std::uint8_t* p, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t(p[i]) << (8 * i);
    return value;
}

// The stack machine of CPython's unpickler, restricted to the opcodes the
// file formats use. Where CPython accepts a stream, so does this reader, with the
// same result; the stack, its MARK fence and the memo work as there.
class Parser {
public:
    // The parser reads straight from data without copying it, so the buffer must outlive run;
    // maxDepth bounds both container nesting and open batches.
    Parser(const char* data, std::size_t size, ValueTree& tree, int maxDepth)
        : m_p(reinterpret_cast<const std::uint8_t*>(data))
        , m_end(m_p + size)
        , m_tree(tree)
        , m_maxDepth(std::size_t(maxDepth))
    {
    }

    bool run(QString& error)
    {
        if (m_p == m_end)
            return fail(error, QStringLiteral("the file is empty"));
        // The first byte is only looked at, not consumed, so the loop then reads it as an opcode
        // and step checks the protocol it announces.
        if (*m_p != op::PROTO)
            return fail(error, QStringLiteral("the file does not start with the PROTO header of the stream format"));
        for (;;) {
            if (m_p == m_end)
                return fail(error, truncated);
            const std::uint8_t code = *m_p++;
            if (code == op::STOP) {
                // STOP takes the top value as the result, and that value must lie above any open
                // MARK; values lower on the stack are ignored, and bytes after STOP are never
                // read.
                if (m_stack.size() <= fence())
                    return underflow(error);
                m_tree.root = m_stack.back();
                return true;
            }
            if (!step(code, error))
                return false;
        }
    }

private:
    bool step(std::uint8_t code, QString& error)
    {
        const std::uint8_t* s = nullptr;
        switch (code) {
        // PROTO may appear again later in the stream, and each occurrence has its version checked
        // against 2 to 4.
        case op::PROTO:
            if (!take(1, s))
                return fail(error, truncated);
            if (s[0] < 2 || s[0] > 4)
                return fail(error,
                    QStringLiteral("the stream announces protocol %1; only protocols 2 to 4 are read").arg(s[0]));
            return true;
        case op::FRAME: {
            if (!take(8, s))
                return fail(error, truncated);
            // Only a hint, but one that must not reach past the end.
            if (littleEndian(s, 8) > std::uint64_t(m_end - m_p))
                return fail(error, truncated);
            return true;
        }
        case op::MARK: return mark(error);
        // A new container starts empty at depth 0; its Value refers to it by its index in the
        // tree's vector, and its depth entry sits at that same index.
        case op::EMPTY_LIST:
            m_tree.lists.emplace_back();
            m_listDepths.push_back(0);
            return push(Value::Kind::List, std::uint32_t(m_tree.lists.size() - 1));
        case op::EMPTY_DICT:
            m_tree.dicts.emplace_back();
            m_dictDepths.push_back(0);
            return push(Value::Kind::Dict, std::uint32_t(m_tree.dicts.size() - 1));
        case op::APPEND:
            // APPEND needs the list and one item above the fence: with no MARK and a stack of
            // [list, text], the size 2 exceeds 0 + 1, and the text goes into the list.
            if (m_stack.size() <= fence() + 1)
                return underflow(error);
            return append(m_stack.size() - 1, error);
        case op::APPENDS: {
            std::size_t mark;
            if (!popMark(mark, error))
                return false;
            return append(mark, error);
        }
        case op::SETITEM:
            // SETITEM needs the container, a key and a value above the fence, hence a size greater
            // than fence + 2.
            if (m_stack.size() <= fence() + 2)
                return underflow(error);
            return setItems(m_stack.size() - 2, error);
        case op::SETITEMS: {
            std::size_t mark;
            if (!popMark(mark, error))
                return false;
            return setItems(mark, error);
        }
        case op::SHORT_BINUNICODE: return text(1, error);
        case op::BINUNICODE: return text(4, error);
        case op::BINUNICODE8: return text(8, error);
        // BININT1 and BININT2 are unsigned, giving 0 to 255 and 0 to 65535, while BININT is signed
        // 32-bit, so bytes FF FF FF FF give -1.
        case op::BININT1:
            if (!take(1, s))
                return fail(error, truncated);
            return pushNumber(Value::Kind::Integer, s[0]);
        case op::BININT2:
            if (!take(2, s))
                return fail(error, truncated);
            return pushNumber(Value::Kind::Integer, qint64(littleEndian(s, 2)));
        case op::BININT:
            if (!take(4, s))
                return fail(error, truncated);
            return pushNumber(Value::Kind::Integer, qint64(std::int32_t(std::uint32_t(littleEndian(s, 4)))));
        case op::LONG1: return long1(error);
        case op::NEWTRUE: return pushNumber(Value::Kind::Boolean, 1);
        case op::NEWFALSE: return pushNumber(Value::Kind::Boolean, 0);
        case op::MEMOIZE:
            // MEMOIZE stores under the next index, the number of entries held so far counting
            // dense and sparse together: three dense entries and one sparse entry give index 4.
            if (m_stack.size() <= fence())
                return underflow(error);
            memoPut(m_memo.size() + m_sparseMemo.size(), m_stack.back());
            return true;
        case op::BINPUT:
        case op::LONG_BINPUT: {
            const int bytes = code == op::BINPUT ? 1 : 4;
            if (!take(bytes, s))
                return fail(error, truncated);
            if (m_stack.size() <= fence())
                return underflow(error);
            memoPut(littleEndian(s, bytes), m_stack.back());
            return true;
        }
        case op::BINGET:
        case op::LONG_BINGET: {
            const int bytes = code == op::BINGET ? 1 : 4;
            if (!take(bytes, s))
                return fail(error, truncated);
            const std::uint64_t index = littleEndian(s, bytes);
            const Value* value = memoGet(index);
            if (value == nullptr)
                return fail(
                    error, QStringLiteral("the stream refers to memo entry %1, which was never set").arg(index));
            // The pushed Value copies only kind, index and number, so a memoised list or
            // dictionary fetched twice refers to the same container in the tree.
            m_stack.push_back(*value);
            return true;
        }
        default: break;
        }
        // Each opcode not handled above ends here, whether it is a pickle opcode outside the
        // accepted subset or a byte with no meaning; the name decides which of the two messages is
        // given.
        const char* name = op::name(code);
        const QString hex = QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0'));
        if (name != nullptr)
            return fail(error, QStringLiteral("opcode %1 (%2) is not allowed").arg(hex, QLatin1String(name)));
        return fail(error, QStringLiteral("byte %1 is not an opcode of the stream format").arg(hex));
    }

    static bool fail(QString& error, const QString& reason)
    {
        error = reason;
        return false;
    }
    bool tooDeep(QString& error) const
    {
        return fail(error,
            QStringLiteral("the stream nests its values deeper than the file's shape allows (a depth of %1)")
                .arg(m_maxDepth));
    }

    // How many levels of containers a value holds, as far as seen so far.
    std::uint8_t depth(const Value& value) const
    {
        if (value.kind == Value::Kind::List)
            return m_listDepths[value.index];
        if (value.kind == Value::Kind::Dict)
            return m_dictDepths[value.index];
        return 0;
    }
    // Records that `container` (of depth `level`) now holds `item`.
    bool holds(std::uint8_t& level, const Value& item, QString& error) const
    {
        // Holding an item adds one level to it: a list of depth 0 that gains a list of depth 1
        // needs 2, which is refused when maxDepth is 1 and otherwise raises the container's level
        // to 2.
        const std::size_t needed = std::size_t(depth(item)) + 1;
        if (needed > m_maxDepth)
            return tooDeep(error);
        if (needed > level)
            level = std::uint8_t(needed);
        return true;
    }

    // A MARK over a container opens a batch for it, one level inside the
    // batches open below: no more levels than the shape holds. Any other
    // MARK fences nothing that could be filled (CPython passes over one
    // left open below the result), and MARKs at one place are counted in
    // one entry, so open MARKs never take more room than the values on the
    // stack do.
    bool mark(QString& error)
    {
        const std::size_t position = m_stack.size();
        if (!m_marks.empty() && m_marks.back().position == position) {
            ++m_marks.back().count;
            return true;
        }
        // With a maxDepth of 2, a third MARK placed over a container while two batches are open is
        // refused; a MARK over a text, or at position 0, opens no batch.
        const bool batch = position > 0
            && (m_stack[position - 1].kind == Value::Kind::List || m_stack[position - 1].kind == Value::Kind::Dict);
        if (batch && m_openBatches == m_maxDepth)
            return tooDeep(error);
        m_marks.push_back({position, 1, batch});
        if (batch)
            ++m_openBatches;
        return true;
    }

    bool underflow(QString& error) const
    {
        // The message says whether an open MARK was what hid the missing values.
        if (!m_marks.empty())
            return fail(error, QStringLiteral("an opcode needs more values than follow the open MARK"));
        return fail(error, QStringLiteral("an opcode finds too few values on the stack"));
    }

    // Values at or above the fence belong to the innermost open MARK, so opcodes that consume
    // values may use only those; the fence is 0 when no MARK is open.
    std::size_t fence() const { return m_marks.empty() ? 0 : m_marks.back().position; }

    // On success s points into the input itself and the cursor moves past the bytes; on failure
    // nothing moves.
    bool take(std::size_t bytes, const std::uint8_t*& s)
    {
        if (std::size_t(m_end - m_p) < bytes)
            return false;
        s = m_p;
        m_p += bytes;
        return true;
    }

    bool push(Value::Kind kind, std::uint32_t index)
    {
        Value value;
        value.kind = kind;
        value.index = index;
        m_stack.push_back(value);
        return true;
    }
    bool pushNumber(Value::Kind kind, qint64 number)
    {
        Value value;
        value.kind = kind;
        value.number = number;
        m_stack.push_back(value);
        return true;
    }

    // Uses up one of the MARKs counted at the innermost position; only the last one removes the
    // entry and, for a batch, lowers the open-batch count. The values above the mark stay on the
    // stack for the caller to consume.
    bool popMark(std::size_t& mark, QString& error)
    {
        if (m_marks.empty())
            return fail(error, QStringLiteral("a batch is closed without a matching MARK"));
        OpenMarks& top = m_marks.back();
        mark = top.position;
        if (--top.count == 0) {
            if (top.batch)
                --m_openBatches;
            m_marks.pop_back();
        }
        return true;
    }

    // lengthBytes is 1, 4 or 8 for SHORT_BINUNICODE, BINUNICODE and BINUNICODE8; the decoded text
    // goes into the tree, and the stack gets a Value holding its index.
    bool text(int lengthBytes, QString& error)
    {
        const std::uint8_t* s = nullptr;
        if (!take(std::size_t(lengthBytes), s))
            return fail(error, truncated);
        const std::uint64_t length = littleEndian(s, lengthBytes);
        // The declared length is checked against what remains before anything
        // is allocated for it.
        if (length > std::uint64_t(m_end - m_p))
            return fail(error, truncated);
        QString value;
        if (!Utf8::decodeUtf8(reinterpret_cast<const char*>(m_p), std::size_t(length), value))
            return fail(error, QStringLiteral("a text is not valid UTF-8"));
        m_p += length;
        m_tree.texts.push_back(std::move(value));
        return push(Value::Kind::Text, std::uint32_t(m_tree.texts.size() - 1));
    }

    // LONG1 holds a count byte and then that many bytes of little-endian two's complement; a count
    // of zero means 0.
    bool long1(QString& error)
    {
        const std::uint8_t* s = nullptr;
        if (!take(1, s))
            return fail(error, truncated);
        const std::size_t count = s[0];
        if (!take(count, s))
            return fail(error, truncated);
        if (count == 0)
            return pushNumber(Value::Kind::Integer, 0);
        // Bytes beyond the eighth must only extend the sign.
        const bool negative = (s[count - 1] & 0x80) != 0;
        // Example: bytes 00 80 give a negative number kept in two bytes, 0x8000, which the sign
        // fill below widens to -32768.
        const std::size_t kept = count < 8 ? count : 8;
        for (std::size_t i = kept; i < count; ++i) {
            if (s[i] != (negative ? 0xFF : 0x00))
                return fail(error, QStringLiteral("an integer does not fit in 64 bits"));
        }
        // With nine or more bytes, the top bit of the eighth byte must match the sign: 2^63
        // written as 00 00 00 00 00 00 00 80 00 has a positive sign but a set top bit in byte
        // eight, so it is refused.
        if (count > 8 && ((s[7] & 0x80) != 0) != negative)
            return fail(error, QStringLiteral("an integer does not fit in 64 bits"));
        std::uint64_t bits = littleEndian(s, int(kept));
        if (kept < 8 && negative)
            bits |= ~std::uint64_t(0) << (8 * kept);
        return pushNumber(Value::Kind::Integer, qint64(bits));
    }

    // APPEND and APPENDS: the items from `first` on go into the list below.
    bool append(std::size_t first, QString& error)
    {
        const std::size_t size = m_stack.size();
        // The list sits at first - 1, so first must lie above the fence; when more MARKs remain at
        // the same position, the fence still equals first and the batch is refused as an
        // underflow.
        if (first > size || first <= fence())
            return underflow(error);
        if (first == size)
            return true; // an empty batch changes nothing, whatever lies below
        const Value target = m_stack[first - 1];
        if (target.kind != Value::Kind::List)
            return fail(error,
                QStringLiteral("the stream appends items to %1, not to a list")
                    .arg(QLatin1String(describe(target.kind))));
        // Each item's depth is checked before any is moved, so a refusal leaves the list as it
        // was.
        for (std::size_t i = first; i < size; ++i) {
            if (!holds(m_listDepths[target.index], m_stack[i], error))
                return false;
        }
        std::vector<Value>& list = m_tree.lists[target.index];
        list.insert(list.end(), m_stack.begin() + std::ptrdiff_t(first), m_stack.end());
        // Truncating to first leaves the list itself on top of the stack.
        m_stack.resize(first);
        return true;
    }

    // SETITEM and SETITEMS: key/value pairs from `first` on go into the
    // dictionary below; a list takes them as index assignments, as in CPython.
    bool setItems(std::size_t first, QString& error)
    {
        const std::size_t size = m_stack.size();
        if (first > size || first <= fence())
            return underflow(error);
        if (first == size)
            return true;
        // An odd number of values means the last key has no partner, so three values after the
        // MARK are refused.
        if ((size - first) % 2 != 0)
            return fail(error, QStringLiteral("a batch of dictionary items holds a key without a value"));
        const Value target = m_stack[first - 1];
        for (std::size_t i = first; i < size; i += 2) {
            const Value& key = m_stack[i];
            const Value& value = m_stack[i + 1];
            if (target.kind == Value::Kind::Dict) {
                if (!holds(m_dictDepths[target.index], key, error) || !holds(m_dictDepths[target.index], value, error)
                    || !setDictItem(m_tree.dicts[target.index], key, value, error))
                    return false;
            } else if (target.kind == Value::Kind::List) {
                // For a list only the value's depth counts, since the key is a number used as an
                // index.
                if (!holds(m_listDepths[target.index], value, error)
                    || !setListItem(m_tree.lists[target.index], key, value, error))
                    return false;
            } else {
                return fail(error,
                    QStringLiteral("the stream sets an item of %1, not of a dictionary")
                        .arg(QLatin1String(describe(target.kind))));
            }
        }
        m_stack.resize(first);
        return true;
    }

    bool setDictItem(DictValue& dict, const Value& key, const Value& value, QString& error)
    {
        // Text keys and number keys are looked up in separate hash maps that record each key's
        // position in items; next is the position a key not seen before will take.
        int* found = nullptr;
        int next = int(dict.items.size());
        switch (key.kind) {
        case Value::Kind::Text: {
            auto it = dict.textKeys.find(m_tree.texts[key.index]);
            if (it != dict.textKeys.end())
                found = &it.value();
            else
                dict.textKeys.insert(m_tree.texts[key.index], next);
            break;
        }
        case Value::Kind::Integer:
        case Value::Kind::Boolean: {
            // As in Python, True and 1 are the same key.
            auto it = dict.numberKeys.find(key.number);
            if (it != dict.numberKeys.end())
                found = &it.value();
            else
                dict.numberKeys.insert(key.number, next);
            break;
        }
        default:
            return fail(error, QStringLiteral("%1 cannot be a dictionary key").arg(QLatin1String(describe(key.kind))));
        }
        // Example: setting 1 and then True stores one item whose key stays the Integer 1 and whose
        // value is the later one, while the text "1" is a different key.
        if (found != nullptr)
            dict.items[std::size_t(*found)].second = value; // the first key stays
        else
            dict.items.emplace_back(key, value);
        return true;
    }

    bool setListItem(std::vector<Value>& list, const Value& key, const Value& value, QString& error)
    {
        if (key.kind != Value::Kind::Integer && key.kind != Value::Kind::Boolean)
            return fail(error,
                QStringLiteral("the stream sets an item of a list with %1 as its index")
                    .arg(QLatin1String(describe(key.kind))));
        qint64 index = key.number;
        const qint64 size = qint64(list.size());
        // A negative index counts from the end: in a list of 3, -1 selects index 2, and -4 becomes
        // -1, which is refused; True indexes position 1.
        if (index < 0)
            index += size;
        if (index < 0 || index >= size)
            return fail(error, QStringLiteral("the stream sets an item of a list at an index out of range"));
        list[std::size_t(index)] = value;
        return true;
    }

    // The memo: dense while indices come in order, as every writer makes
    // them; a map for the rest, so no index can cause a huge allocation.
    void memoPut(std::uint64_t index, const Value& value)
    {
        // Example: puts at 0 and 1, then 3, then 2 leave the dense vector holding 0 to 3, because
        // the put at 2 pulls entry 3 over from the sparse map.
        if (index < m_memo.size()) {
            m_memo[std::size_t(index)] = value;
        } else if (index == m_memo.size()) {
            m_sparseMemo.erase(index);
            m_memo.push_back(value);
            for (auto it = m_sparseMemo.find(m_memo.size()); it != m_sparseMemo.end();
                 it = m_sparseMemo.find(m_memo.size())) {
                m_memo.push_back(it->second);
                m_sparseMemo.erase(it);
            }
        } else {
            m_sparseMemo[index] = value;
        }
    }
    const Value* memoGet(std::uint64_t index) const
    {
        // The pointer stays valid only until the next memoPut, which may grow the vector; step
        // copies the value at once.
        if (index < m_memo.size())
            return &m_memo[std::size_t(index)];
        auto it = m_sparseMemo.find(index);
        return it == m_sparseMemo.end() ? nullptr : &it->second;
    }

    const std::uint8_t* m_p;
    const std::uint8_t* const m_end;
    ValueTree& m_tree;
    const std::size_t m_maxDepth;
    // Per container, in the order of m_tree.lists and m_tree.dicts.
    std::vector<std::uint8_t> m_listDepths;
    std::vector<std::uint8_t> m_dictDepths;
    std::vector<Value> m_stack;
    // The open MARKs, bottom first: each entry the MARKs at one stack
    // position, and whether they open a batch for the container below.
    struct OpenMarks {
        std::size_t position;
        std::size_t count;
        bool batch;
    };
    std::vector<OpenMarks> m_marks;
    // Counts the open MARK entries marked as batches, which mark keeps from exceeding m_maxDepth.
    std::size_t m_openBatches = 0;
    std::vector<Value> m_memo;
    // Holds indices beyond the dense end; an entry moves into m_memo once the gap before it is
    // filled.
    std::unordered_map<std::uint64_t, Value> m_sparseMemo;
};

}

// On failure the tree keeps whatever was read before the refusal; the readers in this codec build
// a fresh tree for each call and use it only after a successful parse.
bool parse(const char* data, std::size_t size, ValueTree& tree, QString& error, int maxDepth)
{
    Parser parser(data, size, tree, maxDepth);
    return parser.run(error);
}

}
