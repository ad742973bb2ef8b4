#pragma once

#include "MeshData.h"

#include <filesystem>
#include <memory>

namespace orv::assetgen {

// Writes meshes as engine mesh files. Holds a headless engine (no render system, no window)
// for its lifetime; create one and write every mesh through it.
class MeshFileWriter {
public:
    MeshFileWriter();
    ~MeshFileWriter();
    MeshFileWriter(const MeshFileWriter&) = delete;
    MeshFileWriter& operator=(const MeshFileWriter&) = delete;

    // Throws std::runtime_error when the file cannot be written.
    void Write(const MeshData& mesh, const std::filesystem::path& file);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

}  // namespace orv::assetgen
