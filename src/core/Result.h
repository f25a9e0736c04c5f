#pragma once

// What crosses the core's boundary: a value, or the reason it could not be
// had, in words a person can read ("No space left on device", "the document
// holds no table"). Nothing is thrown across it.

#include <QString>

#include <optional>
#include <utility>

struct Failure {
    Failure() = default;
    Failure(QString reason, QString unwritable = QString())
        : reason(std::move(reason))
        , unwritable(std::move(unwritable))
    {
    }

    QString reason;
    // The file of ours that could not be written (a full disk, no permission),
    // when that is the reason; empty when the input is at fault.
    QString unwritable;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value)
        : m_value(std::move(value))
    {
    }
    Result(Failure failure)
        : m_failure(std::move(failure))
    {
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }

    // Only when not ok().
    const QString& reason() const { return m_failure.reason; }
    const QString& unwritable() const { return m_failure.unwritable; }

private:
    std::optional<T> m_value;
    Failure m_failure;
};

// A step that gives nothing back but may fail.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure)
        : m_ok(false)
        , m_failure(std::move(failure))
    {
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return ok(); }

    // Only when not ok().
    const QString& reason() const { return m_failure.reason; }
    const QString& unwritable() const { return m_failure.unwritable; }

private:
    bool m_ok = true;
    Failure m_failure;
};
