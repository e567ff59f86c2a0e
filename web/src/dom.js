// The few ways the page's scripts make and change elements, and the copy
// of a program's SVG that nothing can run in. A change of the page costs
// its layout only where it changes something.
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
export function setItems(list, texts, id = null, titles = null) {
  // An item's title gives its text with every digit, where that differs.
  const title = (i) => (titles && titles[i] !== texts[i] ? titles[i] : "");
  const now = [...list.children];
  if (now.length === texts.length && now.every((item, i) => item.textContent === texts[i] && item.title === title(i)))
    return;
  list.replaceChildren(
    ...texts.map((text, i) =>
      element("li", { ...(id ? { id: id(i) } : {}), textContent: text, ...(title(i) ? { title: title(i) } : {}) }),
    ),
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

const SVG = "http://www.w3.org/2000/svg";

// A copy of the picture's elements made of the allowed ones alone.
function allowedCopy(source, kinds) {
  if (source.namespaceURI !== SVG || !kinds.elements.has(source.localName)) return null;
  const copy = document.createElementNS(SVG, source.localName);
  for (const { name, value } of source.attributes) if (kinds.attributes.has(name)) copy.setAttribute(name, value);
  for (const child of source.childNodes) {
    if (child.nodeType === Node.TEXT_NODE) copy.append(child.data);
    else if (child.nodeType === Node.ELEMENT_NODE) {
      const part = allowedCopy(child, kinds);
      if (part) copy.append(part);
    }
  }
  return copy;
}

// A program's picture (the drawing, Explore's plot), parsed as SVG and
// copied element by element, with the elements and attributes of the
// kinds given ({ elements, attributes }, sets of names) alone; null where
// it is no SVG picture.
export function parseSvg(text, kinds) {
  const parsed = new DOMParser().parseFromString(text, "image/svg+xml");
  if (parsed.getElementsByTagNameNS("*", "parsererror").length) return null;
  const root = allowedCopy(parsed.documentElement, kinds);
  if (!root || root.localName !== "svg") return null;
  // Its size is the page's: the picture fills the width it was made for.
  root.removeAttribute("width");
  root.removeAttribute("height");
  root.setAttribute("aria-hidden", "true");
  root.setAttribute("focusable", "false");
  return root;
}
