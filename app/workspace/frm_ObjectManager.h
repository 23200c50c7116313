// The object tree: every object of the active model grouped by kind, with the number of objects
// of each kind, computed from the model store; and what the user does with it (a press picks
// the element on the map, the popup menu, the double click, the Delete key, the filters and the
// memory of collapsed groups). The window shows the nodes that ObjectManagerWindow keeps and
// passes its events to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/frm_ObjectManagerInterface.h"
#include "platform/colour.h"
#include "workspace/workspaceforms.h"

namespace korvane::frm_ObjectManager {

inline constexpr Colour kWhite = RGB(255, 255, 255);
inline constexpr Colour kPickedColour = RGB(100, 255, 255);
inline constexpr Colour kSelectedColour = RGB(210, 255, 255);

// A node of the tree. The tag holds "ON" while a node is expanded, "0" after the user collapsed
// it, and an element node's index.
struct TreeNode {
  std::string key;
  std::string caption;
  int icon = 0;  // 1-based index of the tree's image list; 0 none
  std::string tag = "ON";
  bool bold = false;
  bool expanded = false;
  Colour backColour = kWhite;
  Colour foreColour = 0;
  std::vector<TreeNode> children;
};

// The flags that decide the popup menu's entries.
struct MenuFlags {
  bool CreateNew = false, Disable = false, Delete = false, SelectAll = true, Label = false, ZoomTo = false,
       Discretize = false, AssignConcentration = false, Properties = false, Simplify = false,
       GroupMenu = false, MoveBelow = false, MoveAbove = false, ConvertToSurfaceWater = false;
};

// One entry of the popup menu as it is about to be shown.
struct PopupEntry {
  std::string name;     // the entry's control name ("mnuOMProp")
  std::string caption;  // "-" for a separator
  bool visible = false;
  bool enabled = true;
  bool checked = false;
};

bool IsTagOn(std::string_view tag);
// The node with the key anywhere in the tree; null when there is none.
TreeNode* FindNode(std::vector<TreeNode>& nodes, std::string_view key);
const TreeNode* FindNode(const std::vector<TreeNode>& nodes, std::string_view key);

// The object tree as the program calls it (frm_ObjectManagerInterface) with its content and its
// interaction. The window derives from it and shows the nodes after every change (TreeChanged).
class ObjectManagerWindow : public frm_ObjectManagerInterface {
 public:
  explicit ObjectManagerWindow(WorkspaceAreaState& st);

  // The fixed top of the tree.
  void PopulateTree();
  // Rebuilds the group of the type (0 every group) and refreshes counts, highlight and caption.
  void UpdateTree(int typeId) override;
  // Colours the nodes of the picked and the selected elements.
  void HighlightSelected() override;

  const std::vector<TreeNode>& Nodes() const { return nodes_; }
  const std::string& Caption() const { return caption_; }
  int FilterMode() const { return filterMode_; }
  bool GroupNodeClicked() const { return groupNodeClicked_; }
  const MenuFlags& Flags() const { return flags_; }

  // The user's actions. A press on the node with the key (empty: on no node), with the right
  // button or not; true when the popup menu is to be shown (then PopupEntries gives it).
  bool MouseDown(std::string_view key, bool rightButton);
  // A double click where the last press was (on the node with the key, empty none).
  void DoubleClick(std::string_view key);
  // Delete (key code 46) and Backspace (character 8).
  void KeyDown(int keyCode);
  void KeyPress(int character);
  void NodeExpanded(std::string_view key, bool expanded);
  void FilterClicked(int index);
  // The popup menu's entries in menu order, with the states of this showing.
  std::vector<PopupEntry> PopupEntries() const;
  // Runs the popup command of the entry.
  void PopupCommand(std::string_view entry);
  // The popup entries that are shown, in order (separators left out): what the user sees.
  std::vector<std::string> VisiblePopupCaptions() const;

 protected:
  // The window's side: show the nodes anew; show the simplification dialog for an element.
  virtual void TreeChanged() {}
  // Only the nodes' colours changed.
  virtual void HighlightChanged() { TreeChanged(); }
  virtual void ShowSimplify(int /*typeId*/, int /*index*/) {}
  WorkspaceAreaState& st_;

 private:
  bool IsShownInTree(int typeId, int index) const;
  void ApplyHighlight();
  void StyleElementNode(TreeNode& node, int typeId, int index) const;
  void AddElementNodes(TreeNode& group, int typeId, int image) const;
  void UpdateGroups(TreeNode& parent, int typeId, bool observations);
  void UpdateParticles(int typeId);
  void UpdateBasemaps();
  void UpdateTransport(int typeId);
  void SetElementMenuFlags(int typeId);
  bool SetGroupMenuFlags(int typeId);
  int PickType() const;
  int PickInd() const;
  void DeletePicked();

  std::vector<TreeNode> nodes_;
  std::string caption_ = "Object Manager";
  int filterMode_ = 1;
  bool showEmptyGroups_ = false;
  bool groupNodeClicked_ = false;
  MenuFlags flags_;
};

}  // namespace korvane::frm_ObjectManager
