-- Repair orders: the head, its lines, the insurance and warranty heads, and the re-issued copies.
-- xh is the row's key; yw_code, the order's number, is what every join and every settlement goes by.
-- jsfs is the state of payment, djzt that of the order; zt = '是' marks an order that every operator sees.
-- The settlement of receipts stamps jsfs and djzt.

create table KWT_qxqp_wtd_repair_main (
    xh int identity primary key,
    yw_code varchar(20) not null unique,
    yw_date datetime,          -- opened
    cp varchar(20),            -- plate
    cz varchar(60),            -- owner
    cx varchar(60),            -- model
    jcr varchar(20),           -- receptionist
    gzk varchar(20),           -- work card
    fdjhm varchar(60),         -- engine number
    cjhm varchar(60),          -- frame number
    jc_date datetime,          -- came in
    xllb varchar(20),          -- repair category; 报价 is a quotation
    gjwg_date datetime,        -- finished
    gjxlfy decimal(18,4),
    gjljfy decimal(18,4),
    jclc varchar(20),          -- mileage
    dw varchar(200),
    yl varchar(20),            -- fuel
    khdz varchar(60),          -- customer's address
    lxr varchar(60),           -- contact
    lxdh varchar(60),          -- contact's telephone
    djzt varchar(30),          -- 未完工未结算, 完工未结算, 完工已结算
    xszt int,                  -- 1 for an order that counts
    zje decimal(18,4),         -- total
    js_date datetime,          -- settled
    jsfs varchar(30),          -- 已付清, 已付部分款, 挂账, 未结算; receipts store 已入账已付清
    yj decimal(18,4),          -- commission
    wxfzj decimal(18,4),       -- labour, its factor and cost
    wxzk decimal(18,4),
    wxcb decimal(18,4),
    clfzj decimal(18,4),       -- material
    clzk decimal(18,4),
    clcb decimal(18,4),
    fjfzj decimal(18,4),       -- other charges
    fjfzk decimal(18,4),
    fjfcb decimal(18,4),
    cc_date datetime,          -- left
    zt varchar(20),
    sxr varchar(30),
    fphm varchar(30),
    jsd_id varchar(20),        -- settlement document
    khly varchar(20),          -- customer source
    ysje decimal(18,4),        -- receivable
    llzt varchar(10),          -- 已领料, 未领料
    sh int,                    -- audited: 1, 0
    pgzt int                   -- dispatched: 1, 0
);

create index repair_orders_by_date on KWT_qxqp_wtd_repair_main (yw_date);
create index repair_orders_by_plate on KWT_qxqp_wtd_repair_main (cp);

-- The repair items of an order.
create table KWT_qxqp_wtd_repair_xiangmu (
    xh int identity primary key,
    yw_code varchar(20),
    xlxm varchar(200),         -- item
    xlz varchar(20),           -- team
    xlf decimal(18,4),         -- fee
    wxgz varchar(20),          -- craft, from BA_qxqp_repair_gongyi_info
    wg_date datetime,          -- finished
    wxnature varchar(50),      -- nature, from ba_basic_repair_xinzhi_setting; 保险, 三包, 索赔 are claims
    xlg varchar(20),           -- mechanic
    zk decimal(18,4),          -- discount
    ssje decimal(18,4)         -- charged
);

create index repair_items_by_order on KWT_qxqp_wtd_repair_xiangmu (yw_code);

-- The parts issued to an order.
create table KWT_qxqp_repair_lingliao_detail (
    xh int identity primary key,
    yw_code varchar(20),
    pjbm varchar(50),          -- part code
    pjmc varchar(60),          -- part name
    dw varchar(10),            -- unit
    sl decimal(18,4),
    ssj decimal(18,4),         -- unit price
    je decimal(18,4),
    zk decimal(18,4),
    cb decimal(18,4),          -- cost
    by_1 varchar(20),          -- nature, as wxnature
    cd varchar(60),            -- place of origin
    cx varchar(60),            -- the model the part is for
    zt varchar(20),            -- 急件销售 for an urgent part sold on negative stock
    ck varchar(60),            -- store
    by_5 datetime,             -- day of the issue, as the parts' summary counts it
    领料人 varchar(50),
    发料人 varchar(50),
    配件供应商 varchar(255),
    领料时间 datetime,
    备注 varchar(255)
);

create index issued_parts_by_order on KWT_qxqp_repair_lingliao_detail (yw_code);

-- Insurance repairs. Their receivable carries either the order's number or the claim's.
create table KWT_qxqp_wtd_repair_main_bx (
    id int identity primary key,
    yw_code varchar(20),
    lp_code varchar(20),       -- claim
    yw_date datetime,
    js_date datetime,
    cust_name varchar(100),    -- insurer
    lp_name varchar(12),       -- claims clerk
    cp varchar(20),
    cz varchar(100),
    cx varchar(50),
    babh varchar(50),          -- accident report
    bdh varchar(50),           -- policy
    bdje decimal(18,2),
    zje decimal(18,2),
    sh int,
    jsfs varchar(30),
    djzt varchar(30)
);

create index insurance_orders_by_number on KWT_qxqp_wtd_repair_main_bx (yw_code);
create index insurance_orders_by_claim on KWT_qxqp_wtd_repair_main_bx (lp_code);

-- Warranty repairs, likewise.
create table KWT_qxqp_wtd_repair_main_sp (
    id int identity primary key,
    yw_code varchar(20),
    sp_code varchar(20),       -- claim
    yw_date datetime,
    js_date datetime,
    Claim_name varchar(100),   -- maker claimed against
    spr varchar(10),           -- claimant
    cp varchar(20),
    cz varchar(100),
    cx varchar(50),
    zje decimal(18,4),
    sh int,
    jsfs varchar(30),
    djzt varchar(30)
);

create index warranty_orders_by_number on KWT_qxqp_wtd_repair_main_sp (yw_code);
create index warranty_orders_by_claim on KWT_qxqp_wtd_repair_main_sp (sp_code);

-- After-sales records, by plate.
create table KWT_qxqp_repair_shouhou_service (
    xh int identity primary key,
    cp varchar(20),
    jsdh varchar(60),          -- operating licence
    sm varchar(60)             -- remark
);

-- Orders that were printed a second time, kept as they were then.
create table KWT_qxqp_wtd_repair_main_fb (
    xh int identity primary key,
    yw_code varchar(20) not null unique,
    yw_date datetime,
    cp varchar(20),
    cz varchar(60),
    cx varchar(60),
    jcr varchar(20),
    gzk varchar(20),
    fdjhm varchar(60),
    cjhm varchar(60),
    jc_date datetime,
    xllb varchar(20),
    gjwg_date datetime,
    gjxlfy decimal(18,4),
    gjljfy decimal(18,4),
    jclc varchar(20),
    dw varchar(200),
    yl varchar(20),
    khdz varchar(60),
    lxr varchar(60),
    lxdh varchar(60),
    djzt varchar(30),
    xszt int,
    zje decimal(18,4),
    js_date datetime,
    jsfs varchar(30),
    yj decimal(18,4),
    wxfzj decimal(18,4),
    wxzk decimal(18,4),
    wxcb decimal(18,4),
    clfzj decimal(18,4),
    clzk decimal(18,4),
    clcb decimal(18,4),
    fjfzj decimal(18,4),
    fjfzk decimal(18,4),
    fjfcb decimal(18,4),
    cc_date datetime,
    zt varchar(20),
    sxr varchar(30),
    fphm varchar(30),
    jsd_id varchar(20),
    khly varchar(20),
    ysje decimal(18,4),
    llzt varchar(10),
    sh int,
    pgzt int
);

create table KWT_qxqp_wtd_repair_xiangmu_fb (
    xh int identity primary key,
    yw_code varchar(20),
    xlxm varchar(200),
    wxgz varchar(20),
    xlf decimal(18,4),
    zk decimal(18,4),
    ssje decimal(18,4),
    wxnature varchar(50),
    bz varchar(200),           -- remark
    khcode varchar(50)         -- customer
);

create table KWT_qxqp_repair_lingliao_detail_fb (
    xh int identity primary key,
    yw_code varchar(20),
    pjbm varchar(50),
    pjmc varchar(60),
    sl decimal(18,4),
    ssj decimal(18,4),
    je decimal(18,4)
);

create table KWT_qxqp_wtd_repair_otherfree_fb (
    xh int identity primary key,
    yw_code varchar(20),
    fymc varchar(200),         -- fee
    je decimal(18,4),
    zk decimal(18,4),
    ssje decimal(18,4),
    qt_date datetime
);

-- The words that orders and items store: repair categories and repair natures. The crafts are in shop.sql.
create table BA_qxqp_repair_type_info (
    mc varchar(20) not null primary key
);

create table ba_basic_repair_xinzhi_setting (
    维修性质 varchar(50) not null primary key
);
