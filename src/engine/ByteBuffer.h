#pragma once

#include <cstddef>

// A growing run of bytes that are written through a pointer right after
// the buffer is resized: resize leaves the new bytes unfilled, and the
// buffer grows with realloc, which can move a large block by remapping its
// pages instead of copying them. For lists of millions of short entries,
// which a standard container would zero-fill as it grows.
class TByteBuffer
{
public:
    TByteBuffer() = default;
    TByteBuffer(TByteBuffer &&other) noexcept;
    TByteBuffer &operator=(TByteBuffer &&other) noexcept;
    TByteBuffer(const TByteBuffer &) = delete;
    TByteBuffer &operator=(const TByteBuffer &) = delete;
    ~TByteBuffer();

    char *data() { return m_data; }
    const char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // New bytes beyond the old size are unfilled.
    void resize(std::size_t size)
    {
        if (size > m_capacity)
            Reserve(size);
        m_size = size;
    }
    void push_back(char byte)
    {
        resize(m_size + 1);
        m_data[m_size - 1] = byte;
    }
    void append(const char *bytes, std::size_t count);
    // Keeps the memory for what comes next.
    void clear() { m_size = 0; }

private:
    void Reserve(std::size_t size);

    char *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
