#pragma once

#include <string_view>

namespace quillmark::qmkit::test {

/// A window that holds every control of the toolkit.
inline constexpr std::string_view gallery_form = R"(<config>
  <cmduis>
    <cmdui hash="select_none">
      <icon>marquee</icon>
      <label>Deselect</label>
      <tooltip>Select nothing</tooltip>
    </cmdui>
    <cmdui hash="fit">
      <icon>zoom_all</icon>
      <label>Fit</label>
      <tooltip>Show the whole graph</tooltip>
      <shortcut>Ctrl+F</shortcut>
    </cmdui>
    <cmdui hash="undo">
      <icon>undo</icon>
      <label>Undo</label>
      <tooltip>Undo</tooltip>
    </cmdui>
    <cmdui hash="lock">
      <icon>lock_1</icon>
      <label>Lock</label>
      <tooltip>Disable every panel</tooltip>
    </cmdui>
  </cmduis>
  <forms>
    <form hash="gallery">
      <menu hash="menu" size="24">
        <menu label="Edit">
          <cmdui>undo</cmdui>
          <sep/>
          <menu label="Select"><cmdui>select_none</cmdui></menu>
        </menu>
        <menu label="View"><cmdui>fit</cmdui><cmdui>lock</cmdui></menu>
      </menu>
      <toolbar hash="toolbar" size="fit" dw="96" dh="28" style="ad">
        <cmdui>undo</cmdui><cmdui>select_none</cmdui><sep/><cmdui>fit</cmdui><cmdui>lock</cmdui>
      </toolbar>
      <form hash="docks" layout="docks">
        <form hash="nodes" title="Nodes"><explorer hash="explorer" style="existing creatable dnd"/></form>
        <canvas hash="canvas" title="Graph"/>
        <form hash="editor" title="Attributes">
          <attributes hash="attributes" style="header tooltip footer elastic scrollable collapsable"/>
        </form>
        <output hash="log" title="Log" style="lock_scrolls"/>
        <form hash="controls" title="Controls" layout="hlist" padx="6" pady="6">
          <group size="196">
            <static size="16" style="title">Text</static>
            <sep size="4"/>
            <editbox hash="name" size="18" style="sunken">Weathered brass</editbox>
            <sep size="4"/>
            <group layout="hlist" size="18">
              <static size="60">Gamma</static>
              <editbox style="sunken right">2.2</editbox>
              <spinner size="12"/>
            </group>
            <sep size="4"/>
            <combobox hash="combo" size="20"/>
            <sep size="4"/>
            <textbox style="sunken">A text box wraps its words at the edge, and keeps the lines that are typed.</textbox>
          </group>
          <sep size="10"/>
          <group size="176">
            <static size="16" style="title">Values</static>
            <sep size="4"/>
            <slider hash="slider" size="15"/>
            <sep size="4"/>
            <slider size="22" style="fader"/>
            <sep size="4"/>
            <progress hash="progress" size="16"/>
            <sep size="6"/>
            <button hash="check" size="18" style="checkbox">Check box</button>
            <sep size="6"/>
            <group layout="hlist" size="24">
              <button>Button</button>
              <sep size="4"/>
              <button hash="latch" style="pushbutton">Latch</button>
            </group>
          </group>
          <sep size="10"/>
          <tab hash="tab">
            <page label="List" padx="4" pady="4"><listbox hash="list" style="sunken treebox grid"/></page>
            <page label="Icons" padx="4" pady="4"><thumblist hash="thumbs" dw="56" dh="64" style="sunken auto_scroll_v"/></page>
            <page label="Picture" padx="4" pady="4"><bitmap hash="bitmap" style="sunken"/></page>
          </tab>
        </form>
      </form>
    </form>
  </forms>
  <window title="Toolkit gallery" style="resizable" w="1200" h="760">
    <form>gallery</form>
    <icon>veltrafx</icon>
  </window>
</config>)";

inline constexpr std::string_view gallery_layout = R"(<layout version="v3.0.5">
  <bsp type="vert">
    <bsp ratio="0.185"><hash>nodes</hash></bsp>
    <bsp ratio="0.745" type="horz">
      <bsp ratio="0.7"><hash>canvas</hash></bsp>
      <bsp active="0"><hash>controls</hash><hash>log</hash></bsp>
    </bsp>
    <bsp><hash>editor</hash></bsp>
  </bsp>
</layout>)";

}  // namespace quillmark::qmkit::test
