// Links the game opens (the store pages, the privacy policy): in a new tab, without giving the
// new page a handle on this one, and only for http and https addresses; anything else
// (javascript:, data:, file:, a relative path) is refused and logged, never opened.

export function safeLink(text) {
  let url;
  try {
    url = new URL(text);
  } catch {
    return null;
  }
  return url.protocol === "http:" || url.protocol === "https:" ? url.href : null;
}

export function openLink(text, { open = (...a) => window.open(...a), log = console.warn } = {}) {
  const url = safeLink(text);
  if (!url) {
    log(`links: not opened (only http and https addresses are): ${JSON.stringify(text).slice(0, 120)}`);
    return false;
  }
  open(url, "_blank", "noopener,noreferrer");
  return true;
}
