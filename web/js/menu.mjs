// The page's menu: a small button in the corner below the canvas's last buttons that opens two
// choices, exporting the save (a download of datos.dat) and importing one (the file picker).
// It is the page's, not the game's: the scene stays the desktop's, and the menu's own
// elements take their taps, so none reaches the game under them. Both choices need the
// player's activation (a download, a file picker), which their click handlers have.

export class Menu {
  // root: the menu's element, holding a toggle button and a panel of [data-action] buttons.
  constructor(root, actions) {
    this.root = root;
    this.toggle = root.querySelector("[aria-controls]");
    this.panel = root.querySelector(`#${this.toggle.getAttribute("aria-controls")}`);
    this.toggle.addEventListener("click", () => this.show(this.panel.hidden));
    for (const button of this.panel.querySelectorAll("[data-action]")) {
      button.addEventListener("click", () => {
        this.show(false);
        actions[button.dataset.action]?.();
      });
    }
    root.hidden = false;
  }

  get open() {
    return !this.panel.hidden;
  }

  show(open) {
    this.panel.hidden = !open;
    this.toggle.setAttribute("aria-expanded", String(open));
  }
}
