/*
 * Moves hand the whole block over and leave the source empty, with no pointer and no size. Growth
 * goes through Reserve, which doubles the capacity from a floor of 256 bytes.
 */
#include "engine/ByteBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

TByteBuffer::TByteBuffer(TByteBuffer &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
{
}

TByteBuffer &TByteBuffer::operator=(TByteBuffer &&other) noexcept
{
    // A self-move would free the very block it is about to take back.
    if (this != &other) {
        std::free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

TByteBuffer::~TByteBuffer()
{
    std::free(m_data);
}

void TByteBuffer::append(const char *bytes, std::size_t count)
{
    const std::size_t start = m_size;
    // Only the offset is kept across the resize, because the resize can move the block. The copy
    // target is worked out from the new pointer. A count of 0 skips memcpy entirely.
    resize(m_size + count);
    if (count != 0)
        std::memcpy(m_data + start, bytes, count);
}

void TByteBuffer::Reserve(std::size_t size)
{
    // Example: capacity 0 and a request for 1000 bytes go 256, 512, 1024. When realloc fails it
    // leaves the old block in place, so the buffer is still whole when bad_alloc is thrown.
    std::size_t capacity = m_capacity < 256 ? 256 : m_capacity;
    while (capacity < size)
        capacity *= 2;
    void *grown = std::realloc(m_data, capacity);
    if (!grown)
        throw std::bad_alloc();
    m_data = static_cast<char *>(grown);
    m_capacity = capacity;
}
