// The few ways the page's scripts make and change elements. A change of
// the page costs its layout only where it changes something.
export function element(tag, properties = {}, children = []) {
  const node = document.createElement(tag);
  Object.assign(node, properties);
  for (const child of children) node.append(child);
  return node;
}

export function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}

export function setAttribute(node, name, value) {
  if (node.getAttribute(name) !== value) node.setAttribute(name, value);
}

export function setClass(node, name) {
  if (node.className !== name) node.className = name;
}

// The list's items, one a text, where they are others; id(i) names item i.
export function setItems(list, texts, id = null) {
  const now = [...list.children].map((item) => item.textContent);
  if (now.length === texts.length && now.every((text, i) => text === texts[i])) return;
  list.replaceChildren(
    ...texts.map((text, i) => element("li", id ? { id: id(i), textContent: text } : { textContent: text })),
  );
}

// The attributes that both the drawing and the sweep's plot are written
// with; each adds its own few.
export const SVG_ATTRIBUTES = [
  "id",
  "version",
  "viewBox",
  "font-family",
  "x",
  "y",
  "x1",
  "y1",
  "x2",
  "y2",
  "cx",
  "cy",
  "r",
  "width",
  "height",
  "points",
  "fill",
  "stroke",
  "stroke-width",
  "stroke-linejoin",
  "stroke-dasharray",
  "font-size",
  "text-anchor",
];
