UI/UIShadow
