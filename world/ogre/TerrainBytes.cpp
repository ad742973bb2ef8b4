#include "world/ogre/TerrainBytes.h"

#include <OgreDataStream.h>
#include <OgreStreamSerialiser.h>
#include <Terrain/OgreTerrain.h>

#include <algorithm>
#include <cstring>

namespace orv::world {
namespace {

// A growing buffer the serialiser can write into and seek back in (it patches chunk sizes).
class StringSink : public Ogre::DataStream {
public:
    explicit StringSink(std::string& bytes) : Ogre::DataStream(Ogre::DataStream::WRITE), bytes_(bytes) {}

    size_t read(void* buffer, size_t count) override {
        const size_t n = std::min(count, bytes_.size() - std::min(position_, bytes_.size()));
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    size_t write(const void* buffer, size_t count) override {
        if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
        std::memcpy(bytes_.data() + position_, buffer, count);
        position_ += count;
        mSize = bytes_.size();
        return count;
    }
    void skip(long count) override { position_ = static_cast<size_t>(static_cast<long>(position_) + count); }
    void seek(size_t position) override { position_ = position; }
    size_t tell() const override { return position_; }
    bool eof() const override { return position_ >= bytes_.size(); }
    void close() override {}

private:
    std::string& bytes_;
    size_t position_ = 0;
};

}  // namespace

std::string TerrainFileBytes(Ogre::Terrain& terrain) {
    std::string bytes;
    {
        Ogre::DataStreamPtr sink(new StringSink(bytes));
        Ogre::StreamSerialiser serialiser(sink);
        terrain.save(serialiser);
    }
    return bytes;
}

}  // namespace orv::world
