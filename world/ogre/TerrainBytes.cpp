/*
 * Turns an Ogre terrain into its file bytes in memory, and copies its heights and blend layers out
 * to an AutosaveTerrain and back. TerrainFileBytes runs the terrain's own save through a
 * StreamSerialiser over a StringSink that grows a string. CopyAutosaveTerrain takes plain arrays
 * for the autosave. ApplyAutosaveTerrain writes them into a terrain of the same sizes and rebuilds
 * it.
 */
#include "world/ogre/TerrainBytes.h"

#include <OgreDataStream.h>
#include <OgreStreamSerialiser.h>
#include <Terrain/OgreTerrain.h>
#include <Terrain/OgreTerrainLayerBlendMap.h>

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
        // Writing past the end grows the string, while a seek back followed by a write overwrites
        // bytes in place without changing the size.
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
        // The serialiser and the sink go out of scope at the closing brace, before the string is
        // returned.
        Ogre::DataStreamPtr sink(new StringSink(bytes));
        Ogre::StreamSerialiser serialiser(sink);
        terrain.save(serialiser);
    }
    return bytes;
}

namespace {

// The layers above the base have a blend map each.
size_t BlendLayerCount(const Ogre::Terrain& terrain) {
    // One layer or none gives no blend maps; three layers give two, for layers 1 and 2, as layer 0
    // has none.
    return terrain.getLayerCount() > 1 ? terrain.getLayerCount() - 1 : 0;
}

}  // namespace

void CopyAutosaveTerrain(Ogre::Terrain& terrain, AutosaveTerrain& copy) {
    copy.pointsPerSide = terrain.getSize();
    const float* heights = terrain.getHeightData();
    // The copy holds pointsPerSide squared heights, for example 513 * 513 = 263169 floats.
    copy.heights.assign(heights, heights + copy.pointsPerSide * copy.pointsPerSide);
    copy.blendTexels = terrain.getLayerBlendMapSize();
    const size_t texels = static_cast<size_t>(copy.blendTexels * copy.blendTexels);
    copy.blendLayers.resize(BlendLayerCount(terrain));
    for (size_t k = 0; k < copy.blendLayers.size(); ++k) {
        const float* values = terrain.getLayerBlendMap(static_cast<Ogre::uint8>(k + 1))->getBlendPointer();
        copy.blendLayers[k].assign(values, values + texels);
    }
}

bool ApplyAutosaveTerrain(const AutosaveTerrain& copy, Ogre::Terrain& terrain, std::string* error) {
    const size_t layers = BlendLayerCount(terrain);
    // Only sizes are compared; when they match, each copy below fills its target exactly.
    if (copy.pointsPerSide != terrain.getSize() || copy.blendTexels != terrain.getLayerBlendMapSize() ||
        copy.blendLayers.size() != layers) {
        if (error) *error = "the autosaved terrain does not fit the tile's terrain";
        return false;
    }
    std::copy(copy.heights.begin(), copy.heights.end(), terrain.getHeightData());
    for (size_t k = 0; k < layers; ++k) {
        Ogre::TerrainLayerBlendMap* map = terrain.getLayerBlendMap(static_cast<Ogre::uint8>(k + 1));
        std::copy(copy.blendLayers[k].begin(), copy.blendLayers[k].end(), map->getBlendPointer());
        // Marks the whole map as changed, so that update writes the new values to its blend
        // texture.
        map->dirty();
        map->update();
    }
    // The whole tile: a smaller rectangle aborts in this engine version's vertex update.
    terrain.dirty();
    terrain.update(true);
    return true;
}

}  // namespace orv::world
