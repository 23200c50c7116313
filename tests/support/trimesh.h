// Triangular meshes for tests and benchmarks, written as the text of a triangular mesh file
// (ftm): a grid of nx by ny squares of side h from (x0, y0), the inner nodes moved at random by
// up to `jitter` of a side, each square cut along a diagonal (alternately for a checkered
// mesh). Elements list their corners counter-clockwise, the side and neighbour opposite each
// corner, and every side its two elements with their opposite corners, as the mesh generator
// writes them.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct TriMesh {
  struct Node {
    double x, y;
  };
  struct Side {
    int a, b;
    int opposite[2] = {-1, -1};
    int element[2] = {-1, -1};
  };
  std::vector<Node> nodes;
  std::vector<std::array<int, 3>> elements;
  std::vector<std::array<int, 3>> elementSides;
  std::vector<std::array<int, 3>> neighbours;
  std::vector<Side> sides;

  // The ftm text; boundary sides get code 1, nodes code 0.
  std::string Ftm() const {
    std::string t;
    t.reserve(nodes.size() * 60 + elements.size() * 60 + sides.size() * 40);
    for (std::size_t n : {nodes.size(), elements.size(), sides.size(), std::size_t{0}}) t += std::to_string(n) + "\n";
    char buffer[160];
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      std::snprintf(buffer, sizeof buffer, "%zu %.17g %.17g 0\n", i, nodes[i].x, nodes[i].y);
      t += buffer;
    }
    for (std::size_t e = 0; e < elements.size(); ++e) {
      const auto& c = elements[e];
      const auto& s = elementSides[e];
      const auto& n = neighbours[e];
      std::snprintf(buffer, sizeof buffer, "%zu %d %d %d %d %d %d %d %d %d 0 0 0\n", e, c[0], c[1], c[2], n[0], n[1],
                    n[2], s[0], s[1], s[2]);
      t += buffer;
    }
    for (std::size_t k = 0; k < sides.size(); ++k) {
      const Side& s = sides[k];
      std::snprintf(buffer, sizeof buffer, "%zu %d %d %d %d %d %d %d\n", k, s.a, s.b, s.opposite[0], s.opposite[1],
                    s.element[0], s.element[1], s.element[1] < 0 ? 1 : 0);
      t += buffer;
    }
    return t;
  }
};

inline TriMesh MakeTriMesh(int nx, int ny, double h, double x0, double y0, double jitter, std::uint64_t seed,
                           bool checkered = true) {
  TriMesh m;
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> shift(-jitter * h, jitter * h);
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      const bool inner = i > 0 && j > 0 && i < nx && j < ny;
      m.nodes.push_back({x0 + i * h + (inner ? shift(random) : 0.0), y0 + j * h + (inner ? shift(random) : 0.0)});
    }
  const auto id = [&](int i, int j) { return j * (nx + 1) + i; };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int a = id(i, j), b = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
      if (!checkered || (i + j) % 2 == 0) {
        m.elements.push_back({a, b, c});
        m.elements.push_back({a, c, d});
      } else {
        m.elements.push_back({a, b, d});
        m.elements.push_back({b, c, d});
      }
    }
  std::map<std::pair<int, int>, int> index;
  m.elementSides.resize(m.elements.size());
  m.neighbours.resize(m.elements.size());
  for (std::size_t e = 0; e < m.elements.size(); ++e) {
    const auto& c = m.elements[e];
    for (int k = 0; k < 3; ++k) {
      const int p = c[static_cast<std::size_t>((k + 1) % 3)], q = c[static_cast<std::size_t>((k + 2) % 3)];
      const auto key = std::make_pair(std::min(p, q), std::max(p, q));
      auto it = index.find(key);
      if (it == index.end()) {
        it = index.emplace(key, static_cast<int>(m.sides.size())).first;
        TriMesh::Side s;
        s.a = p;
        s.b = q;
        m.sides.push_back(s);
      }
      TriMesh::Side& s = m.sides[static_cast<std::size_t>(it->second)];
      const int slot = s.element[0] < 0 ? 0 : 1;
      s.element[slot] = static_cast<int>(e);
      s.opposite[slot] = c[static_cast<std::size_t>(k)];
      m.elementSides[e][static_cast<std::size_t>(k)] = it->second;
    }
  }
  for (std::size_t e = 0; e < m.elements.size(); ++e)
    for (int k = 0; k < 3; ++k) {
      const TriMesh::Side& s = m.sides[static_cast<std::size_t>(m.elementSides[e][static_cast<std::size_t>(k)])];
      m.neighbours[e][static_cast<std::size_t>(k)] = s.element[0] == static_cast<int>(e) ? s.element[1] : s.element[0];
    }
  return m;
}

}  // namespace testing_support
